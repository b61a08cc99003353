/*
 * Takes the player through its life on a real sound file, on a file that holds no sound, and on
 * module paths that cannot be loaded. Each test builds its own player, names a fixture and calls
 * open before anything else. State, error text and the stateChanged signal are the only things
 * looked at, so the tests hold for whatever the module does inside. The application object lives
 * in an inner block of main and is gone before the process leaves through exitAfterAudio.
 */
#include "mediafixture.h"
#include "platform/audioexit.h"
#include "platform/modulesoundplayer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

} // namespace

// The programs' player, with the sound module built beside this test as beside the programs.
class TestModuleSoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void open_aWaveSound_loadsTheModuleAndReportsItsStates()
    {
        ModuleSoundPlayer player;
        QSignalSpy states(&player, &SoundPlayer::stateChanged);
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
        player.setFileName(mediaFixture(u"tone.wav"_s));

        QVERIFY2(player.open(), qPrintable(player.errorString()));
        QCOMPARE(player.state(), SoundPlayer::State::Stopped);
        QCOMPARE(player.fileName(), mediaFixture(u"tone.wav"_s));
        player.close();

        QCOMPARE(player.state(), SoundPlayer::State::Closed);
        // Exactly two signals: one from open and one from close. Setting the file name changes no
        // state.
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.at(0).at(0).value<SoundPlayer::State>(), SoundPlayer::State::Stopped);
        QCOMPARE(states.at(1).at(0).value<SoundPlayer::State>(), SoundPlayer::State::Closed);
    }

    void open_whatIsNoWaveSound_failsWithTheModulesReason()
    {
        ModuleSoundPlayer player;
        player.setFileName(mediaFixture(u"text.wav"_s));
        QVERIFY(!player.open());
        QVERIFY(!player.errorString().isEmpty());
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
        // A failed open leaves nothing to play, so play has to refuse as well.
        QVERIFY(!player.play());
    }

    void open_withoutTheModule_failsSayingSoAndStaysClosed_data()
    {
        QTest::addColumn<QByteArray>("module");
        // An empty value makes the test write no file at all, so the path leads nowhere.
        QTest::newRow("no such file") << QByteArray();
        QTest::newRow("a file that is no library") << QByteArray("not a library\n");
    }

    void open_withoutTheModule_failsSayingSoAndStaysClosed()
    {
        QFETCH(QByteArray, module);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"kvizory-sound.so"_s);
        // The QFile goes out of scope with this block, which flushes and closes it before open
        // tries to load it.
        if (!module.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(module);
        }
        ModuleSoundPlayer player(path);
        player.setFileName(mediaFixture(u"tone.wav"_s));

        QVERIFY(!player.open());
        QVERIFY2(player.errorString().startsWith(u"Модуль воспроизведения звука не загружается"_s),
                 qPrintable(player.errorString()));
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
        // These calls have nothing to act on after a failed open. They must leave the player
        // Closed and still able to answer play with false and a reason.
        player.pause();
        player.stop();
        player.close();
        QVERIFY(!player.play());
        QVERIFY(!player.errorString().isEmpty());
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
    }

    // Run by withsilentaudio.sh: the end of playback comes back from the module's audio output.
    void play_withAudioDevice_reportsTheEndFromTheModule()
    {
        if (!qEnvironmentVariableIsSet("KVIZORY_SILENT_AUDIO"))
            QSKIP("no silent audio server runs for this test");
        ModuleSoundPlayer player;
        player.setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY2(player.open(), qPrintable(player.errorString()));
        // The spy starts after open, so the Stopped that open reports is not counted. The two
        // signals expected below are Playing and then Stopped.
        QSignalSpy states(&player, &SoundPlayer::stateChanged);

        QVERIFY2(player.play(), qPrintable(player.errorString()));
        QCOMPARE(player.state(), SoundPlayer::State::Playing);
        // The end is reported through the event loop, which this macro keeps running for up to 5
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), SoundPlayer::State::Stopped, 5000);
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.last().at(0).value<SoundPlayer::State>(), SoundPlayer::State::Stopped);
    }
};

// The sound may have gone through the system's audio, whose teardown at exit is skipped as the
// programs skip it.
int main(int argc, char *argv[])
{
    // Declared outside the block so that the result outlives the application and the test object.
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        TestModuleSoundPlayer test;
        status = QTest::qExec(&test, argc, argv);
    }
    exitAfterAudio(status);
}
#include "tst_modulesoundplayer.moc"
