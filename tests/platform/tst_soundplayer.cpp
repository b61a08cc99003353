/*
 * Drives QtSoundPlayer through its states with real files: opening takes it from Closed to
 * Stopped, play and pause move it between Playing and Paused, and the end of the sound or stop
 * brings it back to Stopped. Failing calls must return false, leave a reason in errorString and
 * keep the state consistent. The two tests of playing divide the machines between them, one
 * needing an audio device and the other needing none, and skip where they do not apply.
 */
#include "mediafixture.h"
#include "platform/audioexit.h"
#include "platform/qtsoundplayer.h"
#include "watchedfifo.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

using namespace Qt::StringLiterals;

// Set by withsilentaudio.sh: an audio device must be there, however late the server came up.
bool silentAudioServerRuns()
{
    // Only the variable's presence counts; its value is not looked at.
    return qEnvironmentVariableIsSet("KVIZORY_SILENT_AUDIO");
}

// Gives an empty array when the fixture cannot be opened.
QByteArray fixtureBytes(const QString &name)
{
    QFile file(mediaFixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A Sun audio file: a sound libsndfile reads, but no wave file.
QByteArray sunAudio()
{
    // The header is six big-endian 32-bit words, 4 * 6 = 24 bytes, which is also the value of its
    // second word; the third, 1600, matches the zero bytes appended below. Change these sizes
    // together.
    QByteArray bytes(24, '\0');
    const quint32 header[] = {0x2E736E64, 24, 1600, 3, 8000, 1};
    for (int i = 0; i < 6; ++i)
        qToBigEndian(header[i], bytes.data() + 4 * i);
    return bytes + QByteArray(1600, '\0');
}

} // namespace

// The real wave decoder and audio output.
class TestSoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void open_aWaveSound_opensItStopped()
    {
        QtSoundPlayer player;
        QSignalSpy states(&player, &SoundPlayer::stateChanged);
        player.setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY2(player.open(), qPrintable(player.errorString()));
        QCOMPARE(player.state(), SoundPlayer::State::Stopped);
        QCOMPARE(player.fileName(), mediaFixture(u"tone.wav"_s));
        // One signal for the whole opening: a second one, or one sent by setFileName, would fail
        // here.
        QCOMPARE(states.size(), 1);
        player.close();
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
    }

    void open_whatIsNoWaveSound_failsAndStaysClosed_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("bytes");
        // A row gives either a path in source or, with source empty, the bytes the test writes to
        // a file of its own.
        QTest::newRow("a text file") << mediaFixture(u"text.wav"_s) << QByteArray();
        QTest::newRow("a picture") << mediaFixture(u"flag.bmp"_s) << QByteArray();
        QTest::newRow("a wave file cut inside its header")
            << QString() << fixtureBytes(u"tone.wav"_s).left(30);
        QTest::newRow("a Sun audio file") << QString() << sunAudio();
        QTest::newRow("an empty file") << QString() << QByteArray();
        // A path that is not empty, so the test makes no file for it and the player meets a
        // missing one.
        QTest::newRow("a missing file") << mediaFixture(u"нет.wav"_s) << QByteArray();
    }

    void open_whatIsNoWaveSound_failsAndStaysClosed()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QString path = source;
        // The block closes the file at its end, so the bytes are on disk before the player opens
        // it.
        if (path.isEmpty()) {
            path = dir.filePath(u"звук.wav"_s);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QtSoundPlayer player;
        // A good sound is opened first, so the failure below has to bring the player from Stopped
        // back to Closed, not merely leave it there.
        player.setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY(player.open());

        player.setFileName(path);
        QVERIFY(!player.open());

        QVERIFY(!player.errorString().isEmpty());
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
        QVERIFY(!player.play());
    }

    // Never waited for, and said as what it is rather than as a damaged sound.
    void open_whatIsNoFile_failsAtOnce_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("named pipe") << u"pipe"_s;
        QTest::newRow("link to a named pipe") << u"link"_s;
        QTest::newRow("endless device") << u"/dev/zero"_s;
    }

    void open_whatIsNoFile_failsAtOnce()
    {
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        // Made for each row, the device's too, so the last check holds for all of them.
        const WatchedFifo pipe(dir.filePath(u"pipe.wav"_s));
        QVERIFY(pipe.isMade());
        QVERIFY(QFile::link(pipe.path(), dir.filePath(u"link.wav"_s)));
        QtSoundPlayer player;
        // An absolute path is taken as it is; "pipe" and "link" become pipe.wav and link.wav in
        // the temporary folder.
        player.setFileName(chosen.startsWith(u'/') ? chosen : dir.filePath(chosen + u".wav"_s));

        QVERIFY(!player.open());
        QCOMPARE(player.errorString(), u"это не обычный файл"_s);
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
        QVERIFY(!pipe.wasWaitedOn());
    }

    void play_whenClosed_failsWithReason()
    {
        QtSoundPlayer player;
        QVERIFY(!player.play());
        QVERIFY(!player.errorString().isEmpty());
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
    }

    void play_withoutAudioDevice_failsWithReasonAndStaysStopped()
    {
        // With the silent server the device may not be visible yet but could appear during the
        // test, so the variable alone is enough to skip.
        if (silentAudioServerRuns() || !QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("this machine has an audio device");
        QtSoundPlayer player;
        player.setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY(player.open());
        QVERIFY(!player.play());
        QVERIFY(!player.errorString().isEmpty());
        QCOMPARE(player.state(), SoundPlayer::State::Stopped);
        // Neither call may move a player that never started out of Stopped.
        player.stop();
        player.pause();
        QCOMPARE(player.state(), SoundPlayer::State::Stopped);
    }

    void play_withAudioDevice_runsToTheEndOnItsOwn()
    {
        // Where the silent server is promised, a missing device is a failure; skipping would hide
        // that playback went untested.
        if (silentAudioServerRuns())
            QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(),
                     "the silent audio server runs, but Qt sees no audio device");
        else if (QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("this machine has no audio device");
        QtSoundPlayer player;
        player.setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY(player.open());
        QVERIFY2(player.play(), qPrintable(player.errorString()));
        QCOMPARE(player.state(), SoundPlayer::State::Playing);
        player.pause();
        QCOMPARE(player.state(), SoundPlayer::State::Paused);
        QVERIFY(player.play());
        QCOMPARE(player.state(), SoundPlayer::State::Playing);
        // Waits with the event loop running, for up to 5 seconds, since the player reaches the end
        // without a call from here.
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), SoundPlayer::State::Stopped, 5000);

        // Played to its end, it plays again from the start.
        QVERIFY(player.play());
        player.stop();
        QCOMPARE(player.state(), SoundPlayer::State::Stopped);
        QVERIFY(player.play());
        player.close();
        QCOMPARE(player.state(), SoundPlayer::State::Closed);
        QVERIFY(!player.play());
    }
};

// The sound went through the system's audio, whose teardown at exit is skipped as the editor
// skips it.
int main(int argc, char *argv[])
{
    // Declared outside the block, so the result outlives the application and the test object, both
    // destroyed before exitAfterAudio is called.
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        TestSoundPlayer test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    exitAfterAudio(status);
}
#include "tst_soundplayer.moc"
