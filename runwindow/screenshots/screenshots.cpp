// Takes the README's pictures of the test-running program, rendered offscreen into the folder
// given first: a question with a picture and a sound, and the result screen. The picture and the
// sound are the media fixtures of the folder given second.

#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/filewriting.h"
#include "platform/prompts.h"
#include "platform/qtsoundplayer.h"
#include "platform/windowslook.h"
#include "runwindow/runwindow.h"
#include "storage/testfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool save(QWidget &window, const QDir &folder, const QString &name)
{
    settle();
    const QString path = folder.filePath(name);
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

// Any message the window would show is said on standard error: a picture must not hide one.
class ScreenshotPrompts final : public Prompts
{
public:
    bool quiet = true;

    void notice(const QString &text) override { shown(text); }
    Answer question(const QString &text) override
    {
        shown(text);
        return Answer::No;
    }
    void error(const QString &text) override { shown(text); }
    QString openFile(const QString &, const QString &) override { return {}; }
    QString openPicture(const QString &) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &, int, int) override { return std::nullopt; }

private:
    void shown(const QString &text)
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        quiet = false;
    }
};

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
    test.Questions = {
        Vopros(),
        question(u"Какие фигуры на рисунке?\nНажмите кнопку звука, чтобы услышать вопрос ещё "
                 u"раз."_s,
                 {u"Квадрат и круг"_s, u"Треугольник и круг"_s, u"Два квадрата"_s}, u"100"_s,
                 u"вопрос.wav"_s, u"фигуры.wmf"_s),
        question(u"Сколько будет 1/2 + 1/4?"_s, {u"2/6"_s, u"3/4"_s, u"1/8"_s}, u"010"_s),
    };
    test.QuestionCount = 2;
    test.criteria = {"2", "1", "1", "1.5"};
    const QString path = folder.filePath(u"Фигуры и дроби.kvz"_s);
    const bool copied =
        QFile::copy(fixtures.filePath(u"flag.wmf"_s), folder.filePath(u"фигуры.wmf"_s)) &&
        QFile::copy(fixtures.filePath(u"tone.wav"_s), folder.filePath(u"вопрос.wav"_s));
    return copied && WriteTestFile(path, test).ok ? path : QString();
}

// A desktop of 1024 x 768 at 96 dpi, as on many classroom computers.
const char screenConfig[] = R"({"screens": [{"name": "classroom", "x": 0, "y": 0,
    "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryFile screen;
    if (!screen.open() || screen.write(screenConfig) != qint64(sizeof screenConfig - 1))
        return 1;
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvizory-run-screenshots FOLDER MEDIA_FIXTURES\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const QDir fixtures(QString::fromLocal8Bit(argv[2]));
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
    ScreenshotPrompts prompts;
    QtSoundPlayer sound;
    const SystemClock clock;
    PosixFileWriting files;
    bool saved = false;
    {
        const auto window =
            OpenRunWindow(testFile, resultsDir.path(), {prompts, sound, clock, files});
        if (!window)
            return 1;
        window->resize(800, 560);
        window->show();
        window->findChild<QLineEdit *>(u"pupilName"_s)->setText(u"Петрова Анна"_s);
        window->findChild<QLineEdit *>(u"className"_s)->setText(u"5 «А»"_s);
        window->findChild<QAbstractButton *>(u"startButton"_s)->click();
        window->findChild<QCheckBox *>(u"option1"_s)->setChecked(true);
        saved = save(*window, output, u"run-question.png"_s);

        window->findChild<QAbstractButton *>(u"nextButton"_s)->click();
        window->findChild<QCheckBox *>(u"option2"_s)->setChecked(true);
        window->findChild<QAbstractButton *>(u"nextButton"_s)->click();
        saved = save(*window, output, u"run-result.png"_s) && saved;
    }
    return saved && prompts.quiet ? 0 : 1;
}
