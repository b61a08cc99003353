#include "platform/picturehelper.h"

#include "platform/picturelimits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QtEndian>

#include <csignal>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

using namespace Qt::StringLiterals;

// Pixels or a file of the largest picture, with room for a file's own headers.
constexpr qint64 largestAnswer = PictureLimits::largestImageBytes + 1024 * 1024;
// A reason is a line; anything longer is no reason the helper gave.
constexpr qint64 largestReason = 4096;

QString damaged()
{
    return u"рисунок повреждён"_s;
}

QString outputName(PictureOutput output)
{
    switch (output) {
    case PictureOutput::Pixels:
        return u"pixels"_s;
    case PictureOutput::Png:
        return u"png"_s;
    case PictureOutput::Bitmap:
        return u"bmp"_s;
    }
    return {};
}

// Limits the helper from the inside too, between fork and exec: only async-signal-safe calls.
void limitChild()
{
    const rlimit space{rlim_t(PictureLimits::helperAddressSpace),
                       rlim_t(PictureLimits::helperAddressSpace)};
    setrlimit(RLIMIT_AS, &space);
    // A helper left behind by a program that died still stops: at once, and if that is missed
    // (the program died before this ran), when its processor time runs out.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlim_t seconds = rlim_t(PictureLimits::helperProcessorSeconds);
    const rlimit processor{seconds, seconds};
    setrlimit(RLIMIT_CPU, &processor);
}

HelperPicture pixelsAnswer(const QByteArray &answer, QSize asked, bool within)
{
    if (answer.size() < PictureHelper::pixelHeaderBytes)
        return {{}, {}, damaged()};
    const qint64 width = qFromLittleEndian<quint32>(answer.constData());
    const qint64 height = qFromLittleEndian<quint32>(answer.constData() + 4);
    if (!PictureLimits::fitsImageLimit(width, height) ||
        answer.size() != PictureHelper::pixelHeaderBytes + width * height * 4 ||
        (asked.isValid() && !within && asked != QSize(int(width), int(height))) ||
        (asked.isValid() && within && (width > asked.width() || height > asked.height())))
        return {{}, {}, damaged()};
    return {answer.mid(PictureHelper::pixelHeaderBytes), QSize(int(width), int(height)), {}};
}

// One run of the helper for one picture; the same for a caller that waits and one that does not.
class HelperRun final : public QObject
{
public:
    HelperRun(const QString &program, const PictureRequest &request, QObject *parent = nullptr)
        : QObject(parent), m_request(request)
    {
        m_process.setProgram(program);
        m_process.setArguments(PictureHelper::arguments(request));
        m_process.setChildProcessModifier(limitChild);
    }

    QProcess &process() { return m_process; }

    void start()
    {
        m_process.start();
        if (m_request.path.isEmpty())
            m_process.write(m_request.bytes);
        m_process.closeWriteChannel();
    }

    // Takes what the helper has written so far; one that writes beyond any picture is stopped.
    void collect()
    {
        m_answer += m_process.readAllStandardOutput();
        m_reason += m_process.readAllStandardError();
        if (m_answer.size() > largestAnswer || m_reason.size() > largestReason) {
            m_overflowed = true;
            m_process.kill();
        }
    }

    void stopForTime()
    {
        m_timedOut = true;
        m_process.kill();
    }

    HelperPicture result()
    {
        collect();
        if (m_process.error() == QProcess::FailedToStart)
            return {{}, {}, u"не запускается программа %1"_s.arg(m_process.program())};
        if (m_timedOut)
            return {{},
                    {},
                    u"рисунок не удалось прочесть за %1 с"_s.arg(PictureLimits::helperMilliseconds /
                                                                 1000)};
        if (m_overflowed || m_process.exitStatus() != QProcess::NormalExit)
            return {{}, {}, damaged()};
        if (m_process.exitCode() == PictureHelper::refusedExitCode) {
            const QString reason = QString::fromUtf8(m_reason).trimmed();
            return {{}, {}, reason.isEmpty() ? damaged() : reason};
        }
        if (m_process.exitCode() != 0)
            return {{}, {}, damaged()};
        if (m_request.output == PictureOutput::Pixels)
            return pixelsAnswer(m_answer, m_request.size, m_request.within);
        if (m_answer.isEmpty())
            return {{}, {}, damaged()};
        return {m_answer, {}, {}};
    }

private:
    PictureRequest m_request;
    QProcess m_process;
    QByteArray m_answer;
    QByteArray m_reason;
    bool m_overflowed = false;
    bool m_timedOut = false;
};

QString defaultProgram()
{
    const QString named = qEnvironmentVariable("KVIZORY_PICTURE_HELPER");
    if (!named.isEmpty())
        return named;
    // A command-line tool may have no application object to ask.
    const QString folder =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(u"/proc/self/exe"_s).canonicalFilePath().section(u'/', 0, -2);
    return QDir(folder).filePath(QLatin1StringView(PictureHelper::programName));
}

} // namespace

QStringList PictureHelper::arguments(const PictureRequest &request)
{
    QStringList arguments{u"--output"_s, outputName(request.output)};
    if (request.size.isValid())
        arguments << (request.within ? u"--within"_s : u"--size"_s)
                  << u"%1x%2"_s.arg(request.size.width()).arg(request.size.height());
    // A path that starts with a dash is still a path.
    arguments << u"--"_s << (request.path.isEmpty() ? u"-"_s : request.path);
    return arguments;
}

QString PictureHelper::refusal(const QString &path, const QString &reason)
{
    return u"Не удалось загрузить рисунок \"%1\": %2"_s.arg(QDir::toNativeSeparators(path), reason);
}

HelperPictureDecoder::HelperPictureDecoder() : m_program(defaultProgram()) {}

HelperPictureDecoder::HelperPictureDecoder(QString program) : m_program(std::move(program)) {}

HelperPicture HelperPictureDecoder::decode(const PictureRequest &request)
{
    HelperRun run(m_program, request);
    run.start();
    const QDeadlineTimer deadline(PictureLimits::helperMilliseconds);
    QProcess &process = run.process();
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            run.stopForTime();
            break;
        }
        const int remaining = int(qMax<qint64>(1, deadline.remainingTime()));
        // A helper that closed its output but goes on has nothing more to read until it ends.
        if (!process.waitForReadyRead(remaining) && process.state() != QProcess::NotRunning)
            process.waitForFinished(remaining);
        run.collect();
    }
    process.waitForFinished();
    return run.result();
}

void HelperPictureDecoder::decodeLater(const PictureRequest &request, QObject *context, Done done)
{
    // The run belongs to the context: if the context goes first, so does the helper.
    auto *run = new HelperRun(m_program, request, context);
    QProcess &process = run->process();
    auto *timer = new QTimer(run);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, run, [run] { run->stopForTime(); });
    QObject::connect(&process, &QProcess::readyReadStandardOutput, run, [run] { run->collect(); });
    QObject::connect(&process, &QProcess::readyReadStandardError, run, [run] { run->collect(); });
    // The answer comes in an event of its own, so that whatever done does, the process it came
    // from is not inside one of its own signals.
    const auto finish = [run, context, done = std::move(done)] {
        const HelperPicture picture = run->result();
        run->deleteLater();
        QTimer::singleShot(0, context, [done, picture] { done(picture); });
    };
    QObject::connect(&process, &QProcess::finished, run, finish);
    QObject::connect(&process, &QProcess::errorOccurred, run,
                     [run, finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             finish();
                     });
    run->start();
    timer->start(PictureLimits::helperMilliseconds);
}
