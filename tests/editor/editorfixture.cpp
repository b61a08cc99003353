/*
 * Runs a real editor form on fake or substituted services and works it as a user would, through
 * key and mouse events on controls found by object name. Both ways of starting meet in
 * startWindow, which makes a temporary start directory, the services and then the form; finish
 * takes them down again. In between, some helpers type, click and trigger actions, while others
 * read back what the form shows. Clicks and triggers also wait for a picture that is still
 * loading, so that what is read afterwards is settled.
 */
#include "editorfixture.h"

#include "platform/windowslook.h"
#include "widgets/stretchedpicture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

void EditorFixture::prepareApplication()
{
    // Test mode sends the standard paths to separate places, away from the user's own settings and
    // data.
    QStandardPaths::setTestModeEnabled(true);
    // Without this, closing the form as the last window would make the application quit.
    QApplication::setQuitOnLastWindowClosed(false);
    WindowsLook::applyToApplication();
}

// Begins with fresh prompts and an empty recovery folder of its own, which finish deletes.
bool EditorFixture::start(FileServices *files, FileWriting *fileWriting)
{
    m_prompts.reset();
    m_ownRecoveryFolder = std::make_unique<QTemporaryDir>();
    if (!m_ownRecoveryFolder->isValid())
        return false;
    return startWindow(files, fileWriting, m_ownRecoveryFolder->path());
}

// The folder belongs to the caller and outlasts finish, so a later editor can meet what an earlier
// one left there. Prompts already set up are kept, as only start resets them.
bool EditorFixture::startOnRecoveryFolder(const QString &recoveryFolder, FileServices *files)
{
    return startWindow(files, nullptr, recoveryFolder);
}

bool EditorFixture::startWindow(FileServices *files, FileWriting *fileWriting,
                                const QString &recoveryFolder)
{
    m_startDir = std::make_unique<CurrentTemporaryDir>();
    if (!m_startDir->isValid())
        return false;
    // The recovery copy writes through the fixture's own m_fileWriting even when the test passes a
    // substitute; the substitute goes to the form alone.
    m_recovery = std::make_unique<Workflow::RecoveryCopy>(Workflow::RecoveryFolder(recoveryFolder),
                                                          m_fileWriting);
    m_sound = std::make_unique<FakeSoundPlayer>();
    m_word = std::make_unique<RecordingWordProcessor>();
    m_form = std::make_unique<TForm1>(EditorServices{
        m_prompts, files ? *files : m_realFiles, fileWriting ? *fileWriting : m_fileWriting,
        *m_recovery, *m_sound, *m_word, m_pictures ? *m_pictures : m_helper});
    m_form->show();
    m_form->activateWindow();
    // Waits because keyboard focus needs an active window; false if it does not become active in
    // time.
    return QTest::qWaitForWindowActive(m_form.get());
}

void EditorFixture::finish()
{
    m_prompts.verifyAllShown();
    // The form goes before the services it was given, so that its destruction cannot meet one
    // already gone. The start directory goes last.
    m_form.reset();
    m_sound.reset();
    m_word.reset();
    m_recovery.reset();
    m_ownRecoveryFolder.reset();
    m_startDir.reset();
}

QString EditorFixture::inStart(const QString &name) const
{
    return QDir(startDir()).filePath(name);
}

void EditorFixture::type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void EditorFixture::enterName(const QString &name)
{
    auto *edit = control<QLineEdit>(QStringLiteral("Edit6"));
    edit->clear();
    type(edit, name);
}

// True if a folder of that name stands in the start directory after the click, which also holds if
// it was there before.
bool EditorFixture::nameTest(const QString &name)
{
    enterName(name);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Button4")), Qt::LeftButton);
    return QFileInfo(inStart(name)).isDir();
}

// The design only decides whether the size is told: an empty one gives the position alone. A
// control at 10, 20 in Panel1, sized 30 by 40, gives "Panel1: 10, 20" for an empty design and
// "Panel1: 10, 20, 30 × 40" otherwise.
QString EditorFixture::placeOf(const QWidget *control, const QRect &design)
{
    const QRect place = design.isEmpty() ? QRect(control->pos(), QSize()) : control->geometry();
    return designPlace(control->parentWidget()->objectName(), place);
}

QString EditorFixture::designPlace(const QString &parent, const QRect &design)
{
    QString place = QStringLiteral("%1: %2, %3").arg(parent).arg(design.x()).arg(design.y());
    if (!design.isEmpty())
        place += QStringLiteral(", %1 × %2").arg(design.width()).arg(design.height());
    return place;
}

// Hidden entries are listed too, so a hidden leftover shows up in a comparison.
QStringList EditorFixture::entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

namespace {

// Clears by keys rather than by clear(), so the box reports the change as a user's edit.
void clearByKeys(QWidget *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

} // namespace

// Replaces whatever the form holds. Places are counted from 1, and options beyond the list come
// out of value() as empty strings, so their boxes end up empty.
void EditorFixture::typeQuestion(const QString &text, const QStringList &options,
                                 const QList<int> &markedPlaces)
{
    auto *memo = control<QPlainTextEdit>(QStringLiteral("Memo1"));
    clearByKeys(memo);
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Return goes between lines only: "a\nb" is typed as a, Return, b.
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        type(memo, lines[i]);
    }
    for (int place = 1; place <= 5; ++place) {
        auto *box = control<QLineEdit>(QStringLiteral("Edit%1").arg(place));
        clearByKeys(box);
        type(box, options.value(place - 1));
        auto *mark = control<QCheckBox>(QStringLiteral("CheckBox%1").arg(place));
        // A click toggles, so only boxes that differ are clicked. With place 1 checked and place 2
        // wanted, both are clicked and the other three are left alone.
        if (mark->isChecked() != markedPlaces.contains(place))
            QTest::mouseClick(mark, Qt::LeftButton);
    }
}

QString EditorFixture::shownText() const
{
    return control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText();
}

QStringList EditorFixture::shownOptions() const
{
    QStringList options;
    for (int place = 1; place <= 5; ++place)
        options.append(control<QLineEdit>(QStringLiteral("Edit%1").arg(place))->text());
    // Only trailing empty boxes are dropped, so a gap keeps its place: "a", "", "b", "", "" gives
    // "a", "", "b".
    while (!options.isEmpty() && options.last().isEmpty())
        options.removeLast();
    return options;
}

QList<int> EditorFixture::shownMarks() const
{
    QList<int> marks;
    for (int place = 1; place <= 5; ++place) {
        if (control<QCheckBox>(QStringLiteral("CheckBox%1").arg(place))->isChecked())
            marks.append(place);
    }
    return marks;
}

void EditorFixture::click(const QString &button)
{
    QTest::mouseClick(control<QWidget>(button), Qt::LeftButton);
    waitForPicture();
}

void EditorFixture::trigger(const QString &action)
{
    control<QAction>(action)->trigger();
    waitForPicture();
}

// Gives the text of Button3 and the image label in view, as in "text | Image2". Image1 counts only
// when it is visible and has a pixmap; otherwise Image2 counts if visible, and failing that the
// answer is "none".
QString EditorFixture::pictureBox() const
{
    const auto *image1 = control<QLabel>(QStringLiteral("Image1"));
    const bool showing = image1->isVisible() && !image1->pixmap().isNull();
    const QString image = showing ? QStringLiteral("Image1")
                          : control<QLabel>(QStringLiteral("Image2"))->isVisible()
                              ? QStringLiteral("Image2")
                              : QStringLiteral("none");
    return control<QPushButton>(QStringLiteral("Button3"))->text() + QStringLiteral(" | ") + image;
}

// Events are handled during the wait, so the loading can complete. It returns at once when nothing
// is loading, and false once the 30 seconds are up.
bool EditorFixture::waitForPicture()
{
    const auto *picture = m_form->findChild<StretchedPicture *>();
    // Longer than the helper may take, so that a test sees the helper's own time limit.
    return QTest::qWaitFor([picture] { return !picture->isLoading(); }, 30000);
}
