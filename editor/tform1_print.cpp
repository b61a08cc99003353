/*
 * Runs the print panel, from its controls to a document handed to the word processor. N11Click
 * notes whether the criteria box is on screen and offers the prints that fit. chosenPrint turns
 * the selection into a ChosenPrint: a function that composes the document later, and a flag for
 * the whole test. Button10Click passes that function to print, which sends the result to the word
 * processor and reports failures. After a whole-test print the question boxes are filled again
 * from the model.
 */
#include "editor/tform1.h"

#include "editor/formbuilding.h"
#include "editor/printprogress.h"
#include "editor/questionboxlayout.h"
#include "editor/radiogroup.h"
#include "platform/pictureloader.h"
#include "platform/prompts.h"
#include "platform/wordprocessor.h"
#include "print/printdocuments.h"
#include "print/printedquestion.h"
#include "print/sendtoword.h"
#include "widgets/stretchedpicture.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace FormBuilding;

void TForm1::createPrintControls()
{
    Bevel5 = place(new QFrame(Panel3), u"Bevel5"_s, QRect(4, 4, 233, 193), Left | Top);
    Bevel5->setFrameStyle(QFrame::Box | QFrame::Sunken);

    const QString caption = u" Вывести на печать "_s;
    RadioGroup1 = place(new RadioGroup(caption, {u" Текущий вопрос"_s, u" Весь тест"_s}, Panel3),
                        u"RadioGroup1"_s, QRect(28, 26, 189, 77), Left | Top);
    RadioGroup1->setItemIndex(0);
    // This group lies over the first one (38 to 95 against 26 to 103 down the panel), so only one
    // of the two may be visible; N11Click switches them.
    RadioGroup2 = place(new RadioGroup(caption, {u" Критерии оценки"_s}, Panel3), u"RadioGroup2"_s,
                        QRect(28, 38, 189, 57), Left | Top);
    RadioGroup2->setItemIndex(0);
    RadioGroup2->hide();

    CheckBox6 = place(new QCheckBox(u"Отмечать правильный ответ"_s, Panel3), u"CheckBox6"_s,
                      QRect(QPoint(36, 110), QSize(181, 17)), Left | Top);
    Button10 = place(new QPushButton(u"Вывести в документ"_s, Panel3), u"Button10"_s,
                     QRect(28, 136, 113, 21), Left | Top);
    Button11 = place(new QPushButton(u"Отмена"_s, Panel3), u"Button11"_s, QRect(150, 136, 67, 21),
                     Left | Top);
}

void TForm1::connectPrintHandlers()
{
    connect(N11, &QAction::triggered, this, &TForm1::N11Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
}

void TForm1::N11Click()
{
    m_prompts.notice(printNotice(m_wordProcessor.name()));
    m_printPanel.show();
    // Only the criteria box decides which prints are offered.
    m_printsCriteria = m_criteriaBox.isShown();
    RadioGroup1->setVisible(!m_printsCriteria);
    RadioGroup2->setVisible(m_printsCriteria);
    CheckBox6->setVisible(!m_printsCriteria);
}

void TForm1::Button11Click()
{
    m_printPanel.hide();
}

// Returns nothing when there is nothing to print. The tick for correct answers is copied into the
// function now, while the form, the criteria and the model are read when it runs, so the window
// must outlive it.
std::optional<TForm1::ChosenPrint> TForm1::chosenPrint()
{
    const bool questionChoice = !m_printsCriteria;
    const bool criteriaChoice = m_printsCriteria;
    const bool markCorrect = CheckBox6->isChecked();
    // The question prints work on the current question, which a test that would not open lacks.
    if (questionChoice && !m_model.hasCurrent()) {
        m_printPanel.hide();
        return std::nullopt;
    }
    // This print takes the question from the form on screen, and the picture from shownPicture().
    if (questionChoice && RadioGroup1->itemIndex() == 0) {
        return ChosenPrint{[this, markCorrect](const CompositionProgress &) {
                               return currentQuestionDocument(m_model, questionForm(),
                                                              shownPicture(),
                                                              layoutOfTextBox(*Memo1), markCorrect);
                           },
                           false};
    }
    if (questionChoice && RadioGroup1->itemIndex() == 1) {
        // Only this print passes the progress on, as it goes through many questions; the other two
        // ignore it.
        return ChosenPrint{[this, markCorrect](const CompositionProgress &progress) {
                               return wholeTestDocument(m_model, criteria(), m_model.TestDir,
                                                        layoutOfTextBox(*Memo1), markCorrect,
                                                        progress);
                           },
                           true};
    }
    if (criteriaChoice && RadioGroup2->itemIndex() == 0)
        return ChosenPrint{
            [this](const CompositionProgress &) { return criteriaDocument(m_model, criteria()); },
            false};
    // No item is selected. The caller stops, and the panel stays up for another choice.
    return std::nullopt;
}

void TForm1::Button10Click()
{
    const std::optional<ChosenPrint> chosen = chosenPrint();
    if (!chosen)
        return;
    m_printPanel.hide();
    // print reports only success or failure, and a cancelled document is not a failure by itself,
    // so this flag carries the cancellation out of the function.
    bool cancelled = false;
    const bool printed = print([&](PrintProgress &progress) {
        PrintDocument document =
            chosen->compose([&](int question, int count) { return progress.at(question, count); });
        cancelled = document.cancelled();
        return document;
    });
    // A cancelled print leaves the screen as it was.
    if (printed && !cancelled && chosen->wholeTest)
        RestoreQuestionBoxes();
}

// Failure arrives in two ways: through the callback, which shows the reason itself, or as the
// returned value, shown at the end. True means neither happened.
bool TForm1::print(const std::function<PrintDocument(PrintProgress &)> &compose)
{
    bool failed = false;
    PrintProgress progress(this);
    // The reason comes first; the document, half built, only once it has been read.
    const std::optional<QString> handOverFailure = SendToWord(
        m_wordProcessor, [&] { return compose(progress); },
        [&](const QString &failure) {
            failed = true;
            progress.end();
            m_prompts.error(failure);
        });
    // After a failure in the callback this is the second call, so end() must bear being repeated.
    progress.end();
    if (handOverFailure)
        m_prompts.error(*handOverFailure);
    return !failed && !handOverFailure;
}

// Tries the sources in order: the file's JPEG bytes, then the file decoded whole, then the pixmap
// in the box. A PrintPicture has either its image or its JPEG part filled, not both.
std::optional<PrintPicture> TForm1::shownPicture() const
{
    if (!m_pictureShown)
        return std::nullopt;
    // The box holds the picture decoded at its own size; the document gets it whole, a
    // photograph as its file's bytes.
    if (std::optional<JpegPicture> jpeg = readJpegForPrint(m_picture->path()))
        return PrintPicture{{}, std::move(*jpeg)};
    LoadedPicture whole = loadPicture(m_pictureDecoder, m_picture->path());
    if (whole.isLoaded())
        return PrintPicture{std::move(whole.image), {}};
    // The last resort, when the file can no longer be loaded from its path.
    return PrintPicture{Image1->pixmap().toImage(), {}};
}

void TForm1::RestoreQuestionBoxes()
{
    // The boxes are filled from the model's current question, and the picture is loaded anew from
    // the test folder.
    showQuestionForm(Workflow::shownForm(m_model.current()));
    // A picture file that cannot be read stopped the print before this, so the box can show it.
    showQuestionPicture(PictureMissing::Quiet, PictureFault::Quiet);
}
