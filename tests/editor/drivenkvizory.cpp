// The editor as its binary runs it, with a user scripted into it: it names a test, stores three
// questions, types a fourth and waits, to be killed by the test that started it. Any message box
// it would show ends it with exit code 3.
#include "app/editorapplication.h"
#include "editor/tform1.h"
#include "killededitor.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Every override ends in unexpected, which never returns; that is why those with a result need no
// return statement.
class NoPrompts final : public Prompts
{
public:
    void notice(const QString &text) override { unexpected(text); }
    Answer question(const QString &text) override { unexpected(text); }
    void error(const QString &text) override { unexpected(text); }
    QString openFile(const QString &filter, const QString &) override { unexpected(filter); }
    QString openPicture(const QString &) override { unexpected(u"picture"_s); }
    std::optional<QFont> chooseFont(const QFont &, int, int) override { unexpected(u"font"_s); }
    bool choosePrinter(QPrinter &) override { unexpected(u"printer"_s); }

private:
    [[noreturn]] static void unexpected(const QString &text)
    {
        std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(text));
        // Ends the process at once, without destructors or exit handlers, so the editor gets no
        // orderly shutdown that could change what it left on disk.
        std::_Exit(3);
    }
};

// Finds a control by object name and type. A mismatch in either ends the process with code 4,
// apart from the 3 of a prompt.
template <typename Control> Control *control(TForm1 &form, const QString &name)
{
    auto *found = form.findChild<Control *>(name);
    if (!found) {
        std::fprintf(stderr, "no control %s\n", qPrintable(name));
        std::_Exit(4);
    }
    return found;
}

// The character travels as the event's text, so Cyrillic needs no key code. Text is added to what
// the box already holds.
void type(QWidget *box, const QString &text)
{
    box->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void click(TForm1 &form, const QString &button)
{
    QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
}

// The test is named before any question is typed. The click on CheckBox1 toggles it, so it marks
// the first option only if the box is clear when each question begins. The last text is not
// followed by BitBtn2 and so stays in Memo1.
void work(TForm1 &form)
{
    type(control<QLineEdit>(form, u"Edit6"_s), KilledEditor::testName);
    click(form, u"Button4"_s);
    for (const QString &text : KilledEditor::storedQuestions) {
        type(control<QPlainTextEdit>(form, u"Memo1"_s), text);
        type(control<QLineEdit>(form, u"Edit1"_s), u"да"_s);
        type(control<QLineEdit>(form, u"Edit2"_s), u"нет"_s);
        QTest::mouseClick(control<QCheckBox>(form, u"CheckBox1"_s), Qt::LeftButton);
        click(form, u"BitBtn2"_s);
    }
    type(control<QPlainTextEdit>(form, u"Memo1"_s), KilledEditor::unstoredText);
}

} // namespace

int main(int argc, char *argv[])
{
    NoPrompts prompts;
    // The zero timer starts the work from the event loop, once the callback has returned. With the
    // form as its context, it does not fire after the form is gone. The loop runs on when work
    // returns, which keeps the process waiting.
    return runEditor(argc, argv, &prompts,
                     [](TForm1 &form) { QTimer::singleShot(0, &form, [&form] { work(form); }); });
}
