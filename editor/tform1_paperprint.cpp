/*
 * Prints the chosen document on a printer or into a PDF file. The choice comes from chosenPrint,
 * the document is composed under a progress display, and the printer is asked for only if
 * composing was neither cancelled nor failed.
 */
#include "editor/tform1.h"

#include "editor/formbuilding.h"
#include "editor/printprogress.h"
#include "platform/cp1251.h"
#include "platform/prompts.h"
#include "print/paperprint.h"

#include <QFrame>
#include <QPrinter>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace FormBuilding;

// Below the word-processor button, in the row the panel grew by for it.
void TForm1::createPaperPrintButton()
{
    // The button above ends at 136 + 21 = 157, which leaves a gap of 7.
    Button12 = place(new QPushButton(u"Напечатать…"_s, Panel3), u"Button12"_s,
                     QRect(28, 164, 113, 21), Left | Top);
    Button12->setToolTip(u"Напечатать на принтере или в файл PDF"_s);
    connect(Button12, &QPushButton::clicked, this, &TForm1::Button12Click);
}

// The same document as for the word processor, painted on the pages of the printer chosen.
void TForm1::Button12Click()
{
    const std::optional<ChosenPrint> chosen = chosenPrint();
    if (!chosen)
        return;
    m_printPanel.hide();
    PrintProgress progress(this);
    const PrintDocument document =
        chosen->compose([&](int question, int count) { return progress.at(question, count); });
    // The progress display ends before an error or the printer dialog appears.
    progress.end();
    if (document.cancelled())
        return;
    if (document.failed()) {
        m_prompts.error(*document.failure());
        return;
    }
    const QString title = Cp1251::toUnicode(m_model.TestName);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (m_prompts.choosePrinter(printer)) {
        if (const std::optional<QString> failure = printOnPages(document, title, printer)) {
            m_prompts.error(*failure);
            return;
        }
    }
    // A declined printer dialog also comes here, since the whole test has been composed by then.
    if (chosen->wholeTest)
        RestoreQuestionBoxes();
}
