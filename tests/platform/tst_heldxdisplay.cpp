/*
 * Checks that HeldXDisplay waits for an X server that starts late, takes hold only when Qt would
 * use X, and gives up once its patience runs out. Xvfb, started by VirtualServer on an unused
 * display number, plays the server, and ScopedVariable sets DISPLAY and QT_QPA_PLATFORM for one
 * test at a time. The late start is tried on a separate program, the other cases in this process.
 */
#include "platform/heldxdisplay.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A display number no X server of this machine uses.
int freeDisplay()
{
    // Counts up from 190 and takes the first number with neither a lock file nor a socket: if 190
    // has a lock file and 191 has nothing, the result is 191.
    for (int number = 190;; ++number) {
        if (!QFileInfo::exists(u"/tmp/.X%1-lock"_s.arg(number)) &&
            !QFileInfo::exists(u"/tmp/.X11-unix/X%1"_s.arg(number)))
            return number;
    }
}

// A virtual X server on a display of its own, for as long as the object lives.
class VirtualServer final
{
public:
    explicit VirtualServer(int display) : m_display(u":%1"_s.arg(display))
    {
        // Returns without waiting for the server to be ready; whoever needs connections at once
        // must call waitUntilListening first.
        m_process.start(
            QStandardPaths::findExecutable(u"Xvfb"_s),
            {m_display, u"-screen"_s, u"0"_s, u"320x240x24"_s, u"-nolisten"_s, u"tcp"_s});
    }
    ~VirtualServer()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }
    VirtualServer(const VirtualServer &) = delete;
    VirtualServer &operator=(const VirtualServer &) = delete;

    QString display() const { return m_display; }

    // Until the server takes connections, or it is no use waiting.
    bool waitUntilListening()
    {
        // The socket's name has the number without its colon: ":190" gives /tmp/.X11-unix/X190.
        const QString socket = u"/tmp/.X11-unix/X"_s + m_display.mid(1);
        QDeadlineTimer deadline(10s);
        while (!QFileInfo::exists(socket)) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            // qWait keeps the event loop running, through which QProcess learns that the server
            // has exited; with a plain sleep state() would stay as it was.
            QTest::qWait(20);
        }
        return true;
    }

private:
    QString m_display;
    QProcess m_process;
};

// Sets an environment variable, or clears it for an empty value, and restores it after.
class ScopedVariable final
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name),
          m_before(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                   : std::nullopt)
    {
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedVariable() { m_before ? qputenv(m_name, *m_before) : qunsetenv(m_name); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object, as a string literal does.
    const char *m_name;
    std::optional<QByteArray> m_before;
};

} // namespace

class TestHeldXDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty())
            QSKIP("Xvfb is not installed (scripts/dev installs it)");
    }

    void serverStartingAfterTheProgram_theWindowStillShows()
    {
        const int display = freeDisplay();
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, u":%1"_s.arg(display));
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(XDISPLAYWINDOW_BINARY));
        QVERIFY(program.waitForStarted());
        // Nothing listens on the display yet. A program still running after 300 ms is waiting for
        // the server, not failing at the first refusal.
        QTest::qWait(300);
        QCOMPARE(program.state(), QProcess::Running);
        VirtualServer server(display);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void platform_decidesWhetherTheDisplayIsHeld_data()
    {
        QTest::addColumn<bool>("withDisplay");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("held");
        QTest::newRow("X by default") << true << QByteArray() << true;
        QTest::newRow("X asked for") << true << QByteArray("xcb") << true;
        QTest::newRow("X first of a list") << true << QByteArray("xcb;wayland") << true;
        QTest::newRow("off screen") << true << QByteArray("offscreen") << false;
        QTest::newRow("Wayland") << true << QByteArray("wayland") << false;
        QTest::newRow("no DISPLAY") << false << QByteArray() << false;
    }

    void platform_decidesWhetherTheDisplayIsHeld()
    {
        QFETCH(bool, withDisplay);
        QFETCH(QByteArray, platform);
        QFETCH(bool, held);
        VirtualServer server(freeDisplay());
        QVERIFY(server.waitUntilListening());
        // An empty value clears DISPLAY. The server is declared before the variables and the
        // holder, so it is the last to go and outlives the held connection.
        const ScopedVariable display("DISPLAY", withDisplay ? server.display().toUtf8() : "");
        const ScopedVariable qpa("QT_QPA_PLATFORM", platform);
        QElapsedTimer clock;
        clock.start();
        // The patience is long, so that a loaded machine cannot pass for one that waited it out.
        const HeldXDisplay holder(30s);
        QCOMPARE(holder.isHeld(), held);
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    }

    void noServerAtAll_givesUpAfterItsPatience()
    {
        const ScopedVariable display("DISPLAY", u":%1"_s.arg(freeDisplay()).toUtf8());
        const ScopedVariable qpa("QT_QPA_PLATFORM", "");
        QElapsedTimer clock;
        clock.start();
        const HeldXDisplay holder(300ms);
        QVERIFY(!holder.isHeld());
        // The lower bound shows that it did wait, with 100 ms of slack below its patience; the
        // upper one leaves room for a loaded machine.
        QVERIFY2(clock.elapsed() >= 200 && clock.elapsed() < 15000,
                 qPrintable(QString::number(clock.elapsed())));
    }
};

// Makes a QCoreApplication, which gives qWait its event loop without needing a display for the
// test itself.
QTEST_GUILESS_MAIN(TestHeldXDisplay)
#include "tst_heldxdisplay.moc"
