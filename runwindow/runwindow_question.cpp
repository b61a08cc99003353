/*
 * Builds the question screen once and refills the same widgets for every question of the session.
 * showCurrentQuestion gets the texts, names and paths from ShowQuestion and hands the media to
 * showPicture and showSound, while ticks reads the pupil's answer back from the check boxes. The
 * boxes are tied to places throughout: place n is at index n - 1 when they are created, filled and
 * read. createQuestionScreen has to run before the others, because the widget pointers are null
 * until then.
 */
#include "platform/soundplayer.h"
#include "runner/loadedtest.h"
#include "runner/shownquestion.h"
#include "runwindow/runwindow.h"
#include "widgets/fittedpicture.h"
#include "widgets/mediaplayer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void RunWindow::createQuestionScreen()
{
    m_questionScreen = new QWidget(m_screens);
    m_questionScreen->setObjectName(u"questionScreen"_s);

    m_questionNumber = new QLabel(m_questionScreen);
    m_questionNumber->setObjectName(u"questionNumber"_s);
    QFont bold = m_questionNumber->font();
    bold.setBold(true);
    m_questionNumber->setFont(bold);
    m_countdown = new QLabel(m_questionScreen);
    m_countdown->setObjectName(u"countdown"_s);
    m_countdown->setFont(bold);
    m_countdown->setAccessibleName(u"Оставшееся время"_s);
    // The limit belongs to the test, which is const, so showing or hiding the countdown is settled
    // once here and not for each question.
    m_countdown->setVisible(m_test.timeLimit.isLimited());
    auto *top = new QHBoxLayout;
    top->addWidget(m_questionNumber);
    top->addStretch();
    top->addWidget(m_countdown);

    m_questionText = new QPlainTextEdit(m_questionScreen);
    m_questionText->setObjectName(u"questionText"_s);
    m_questionText->setReadOnly(true);
    m_questionText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_questionText->setTabChangesFocus(true);
    m_questionText->setAccessibleName(u"Текст вопроса"_s);
    m_picture = new FittedPicture(m_questionScreen);
    m_picture->setObjectName(u"picture"_s);
    m_picture->setAccessibleName(u"Рисунок"_s);
    m_picture->setWordWrap(true);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_questionText, 3);
    middle->addWidget(m_picture, 2);

    m_soundPlayer = new MediaPlayer(m_questionScreen);
    m_soundPlayer->setObjectName(u"soundPlayer"_s);
    m_soundPlayer->setFixedSize(120, 32);
    m_soundNote = new QLabel(m_questionScreen);
    m_soundNote->setObjectName(u"soundNote"_s);
    // The note can hold a file name or an error text, and plain text keeps markup characters in
    // them from being interpreted.
    m_soundNote->setTextFormat(Qt::PlainText);
    m_soundNote->setAccessibleName(u"Звук"_s);
    // The label is the context object, so the connection ends with it and the lambda cannot write
    // to a destroyed label.
    connect(m_soundPlayer, &MediaPlayer::errorOccurred, m_soundNote, [this](const QString &reason) {
        m_soundNote->setText(u"Звук не воспроизводится: %1"_s.arg(reason));
    });
    auto *sound = new QHBoxLayout;
    sound->addWidget(m_soundPlayer);
    sound->addWidget(m_soundNote, 1);

    auto *column = new QVBoxLayout(m_questionScreen);
    column->addLayout(top);
    column->addLayout(middle, 1);
    column->addLayout(sound);
    // Fills m_options, which holds null pointers until now, so it must come before the loop that
    // adds the boxes to the column.
    createOptionBoxes(m_questionScreen);
    for (QCheckBox *option : m_options)
        column->addWidget(option);

    m_nextButton = new QPushButton(u"Следующий вопрос"_s, m_questionScreen);
    m_nextButton->setObjectName(u"nextButton"_s);
    m_nextButton->setAccessibleName(u"Следующий вопрос"_s);
    connect(m_nextButton, &QPushButton::clicked, this, &RunWindow::nextClicked);
    column->addWidget(m_nextButton, 0, Qt::AlignRight);
    // Enter answers from wherever the focus is on the screen, as the button's own key.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, m_questionScreen);
        // The keys work only while the focus is on this screen or a widget inside it, so Enter on
        // the start and result screens is left to their own widgets.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // A key held down must not run through the questions.
        shortcut->setAutoRepeat(false);
        // Going through click() keeps the key and the button alike: a disabled button ignores
        // both.
        connect(shortcut, &QShortcut::activated, m_nextButton, &QPushButton::click);
    }
    m_screens->addWidget(m_questionScreen);
}

void RunWindow::createOptionBoxes(QWidget *screen)
{
    // Places count from 1 and the array from 0: place 1 becomes "option1" at index 0.
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        auto *option = new QCheckBox(screen);
        option->setObjectName(u"option%1"_s.arg(place));
        m_options.at(std::size_t(place - 1)) = option;
    }
}

void RunWindow::showCurrentQuestion()
{
    const ShownQuestion shown = ShowQuestion(m_session.currentQuestion(), m_test.folder());
    const QString number =
        u"Вопрос %1 из %2"_s.arg(m_session.currentNumber()).arg(m_session.questionCount());
    m_questionNumber->setText(number);
    m_questionNumber->setAccessibleName(number);
    m_questionText->setPlainText(shown.text);
    m_questionText->moveCursor(QTextCursor::Start);

    // Every box is cleared, not just those about to be used, because ticks() reads hidden boxes
    // too and a tick left from the previous question would count as an answer to this one.
    for (QCheckBox *option : m_options) {
        option->setChecked(false);
        option->hide();
    }
    for (const ShownQuestion::Option &shownOption : shown.options) {
        // The box is chosen by place and not by position in the list: options at places 1 and 3
        // fill indexes 0 and 2, and index 1 stays hidden.
        QCheckBox *option = m_options.at(std::size_t(shownOption.place - 1));
        option->setText(shownOption.text);
        option->setAccessibleName(u"Вариант ответа: %1"_s.arg(shownOption.text));
        option->show();
    }
    showPicture(shown.pictureName, shown.picturePath);
    showSound(shown.soundName, shown.soundPath);
    updateCountdown();
    // Hiding the boxes may have taken the focus away, and the Enter shortcut needs it on this
    // screen, so it goes to the first visible option or, without options, to the button.
    if (!shown.options.empty())
        m_options.at(std::size_t(shown.options.front().place - 1))->setFocus();
    else
        m_nextButton->setFocus();
}

// An empty name means the question has no picture. A name with an empty path means the file was
// not found, and the message then takes the picture's place, as does the error text that showFile
// returns; an empty error means success.
void RunWindow::showPicture(const QString &name, const QString &path)
{
    m_picture->clear();
    m_picture->setVisible(!name.isEmpty());
    if (name.isEmpty())
        return;
    const QString error = path.isEmpty() ? u"Рисунок «%1» не найден в папке теста."_s.arg(name)
                                         : m_picture->showFile(path);
    if (!error.isEmpty())
        m_picture->setText(error);
}

void RunWindow::showSound(const QString &name, const QString &path)
{
    // The widget lets go of the sound before it is closed, so that it is not left controlling a
    // sound that is being replaced.
    m_soundPlayer->setPlayer(nullptr);
    m_services.sound.close();
    m_soundNote->clear();
    m_soundPlayer->hide();
    m_soundNote->setVisible(!name.isEmpty());
    if (name.isEmpty())
        return;
    // Set even when the path is empty, so that the sound service, shared by all questions, does
    // not keep the previous question's file.
    m_services.sound.setFileName(path);
    if (path.isEmpty()) {
        m_soundNote->setText(u"Звук «%1» не найден в папке теста."_s.arg(name));
        return;
    }
    if (!m_services.sound.open()) {
        m_soundNote->setText(
            u"Звук «%1» не открывается: %2"_s.arg(name, m_services.sound.errorString()));
        return;
    }
    m_soundNote->setText(u"Звук к вопросу"_s);
    // The play control is attached and shown only after the sound has opened; on the earlier
    // returns just the note is visible.
    m_soundPlayer->setPlayer(&m_services.sound);
    m_soundPlayer->show();
}

// Index at stands for place at + 1, so a tick in the second box alone sets only element 1.
Ticks RunWindow::ticks() const
{
    Ticks ticked{};
    for (std::size_t at = 0; at < ticked.size(); ++at)
        ticked.at(at) = m_options.at(at)->isChecked();
    return ticked;
}
