// Takes the README's pictures of the test-running program, rendered offscreen into the folder
// given first: a question with a picture and a sound, and the result screen. The picture and the
// sound are the media fixtures of the folder given second.

#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/filewriting.h"
#include "platform/qtsoundplayer.h"
#include "platform/windowslook.h"
#include "runwindow/runwindow.h"
#include "screenshots/screenshotsupport.h"
#include "storage/testfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Builds a question in the model's code page 1251. The marks run parallel to the options, one
// character each: "010" with three options makes place 2 the correct one. There must be at least
// as many marks as options, since each option looks up its own. An empty sound or picture name
// leaves the question without that file.
Vopros question(const QString &text, const QStringList &options, const QString &marks,
                const QString &sound = {}, const QString &picture = {})
{
    Vopros shown;
    shown.QuestionText = Cp1251::fromUnicode(text);
    for (int place = 1; place <= options.size(); ++place) {
        shown.answer(place) = Cp1251::fromUnicode(options.at(place - 1));
        shown.correct(place) = marks.at(place - 1) == u'1' ? 1 : 0;
    }
    shown.SoundFile = Cp1251::fromUnicode(sound);
    shown.PictureFile = Cp1251::fromUnicode(picture);
    return shown;
}

// The test of the pictures, saved as the editor saves it, with its picture and sound.
QString saveTest(const QDir &fixtures, const QDir &folder)
{
    TestModel test;
    test.TestName = Cp1251::fromUnicode(u"Фигуры и дроби");
    // The blank first entry takes index 0, so the real questions sit at 1 and 2.
    test.Questions = {
        Vopros(),
        question(u"Какие фигуры на рисунке?\nНажмите кнопку звука, чтобы услышать вопрос ещё "
                 u"раз."_s,
                 {u"Квадрат и круг"_s, u"Треугольник и круг"_s, u"Два квадрата"_s}, u"100"_s,
                 u"вопрос.wav"_s, u"фигуры.wmf"_s),
        question(u"Сколько будет 1/2 + 1/4?"_s, {u"2/6"_s, u"3/4"_s, u"1/8"_s}, u"010"_s),
    };
    // Counts the real questions only: the list holds three entries, the blank one included.
    test.QuestionCount = 2;
    test.criteria = {"2", "1", "1", "1.5"};
    const QString path = folder.filePath(u"Фигуры и дроби.kvz"_s);
    // The fixtures are copied under the names that the first question refers to. QFile::copy does
    // not overwrite, so the folder must not hold these files yet.
    const bool copied =
        QFile::copy(fixtures.filePath(u"flag.wmf"_s), folder.filePath(u"фигуры.wmf"_s)) &&
        QFile::copy(fixtures.filePath(u"tone.wav"_s), folder.filePath(u"вопрос.wav"_s));
    // An empty path tells main that a copy or the writing failed; after a failed copy the test
    // file is not written at all.
    return copied && WriteTestFile(path, test).ok ? path : QString();
}

} // namespace

// Exits with 2 for wrong arguments, with 1 when the setup, a picture or the window fails or a
// message appears, and with 0 otherwise.
int main(int argc, char *argv[])
{
    // Declared before the application, so it is destroyed after it and the screen description
    // stays on disk for as long as it may be needed.
    QTemporaryFile screen;
    // Must come before QApplication, which picks its platform from the environment while it is
    // being constructed.
    if (!useClassroomScreen(screen))
        return 1;
    QApplication app(argc, argv);
    QDir output;
    QDir fixtures;
    if (!screenshotFolders(argc, argv, "kvizory-run-screenshots", output, fixtures))
        return 2;
    QApplication::setApplicationDisplayName(u"Квизорий — тестирование"_s);
    WindowsLook::applyToApplication();

    QTemporaryDir testDir;
    QTemporaryDir resultsDir;
    const QString testFile = saveTest(fixtures, QDir(testDir.path()));
    if (!testDir.isValid() || !resultsDir.isValid() || testFile.isEmpty()) {
        std::fprintf(stderr, "cannot make the test from %s\n",
                     qPrintable(QDir::toNativeSeparators(fixtures.path())));
        return 1;
    }
    // The four services are declared outside the block below because the window works with them
    // and must be gone before they are.
    ScreenshotPrompts prompts;
    QtSoundPlayer sound;
    const SystemClock clock;
    PosixFileWriting files;
    bool saved = false;
    {
        // The window is destroyed at the end of this block, before quiet is read, so a message
        // shown while it closes still makes the run fail.
        const auto window =
            openRunWindow(testFile, resultsDir.path(), {prompts, sound, clock, files});
        if (!window)
            return 1;
        window->resize(800, 560);
        window->show();
        // The widgets are found by the object names set in the window's create functions, so
        // renaming one there means changing it here as well.
        window->findChild<QLineEdit *>(u"pupilName"_s)->setText(u"Петрова Анна"_s);
        window->findChild<QLineEdit *>(u"className"_s)->setText(u"5 «А»"_s);
        window->findChild<QAbstractButton *>(u"startButton"_s)->click();
        window->findChild<QCheckBox *>(u"option1"_s)->setChecked(true);
        saved = saveScreenshot(*window, output, u"run-question.png"_s);

        window->findChild<QAbstractButton *>(u"nextButton"_s)->click();
        // Place 2 is correct by the marks "010" of the second question, as place 1 was by "100" of
        // the first.
        window->findChild<QCheckBox *>(u"option2"_s)->setChecked(true);
        window->findChild<QAbstractButton *>(u"nextButton"_s)->click();
        // saveScreenshot stands on the left of && so that this picture is taken even when the
        // first one failed, while that failure is still remembered.
        saved = saveScreenshot(*window, output, u"run-result.png"_s) && saved;
    }
    return saved && prompts.quiet ? 0 : 1;
}
