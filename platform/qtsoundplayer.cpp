/*
 * Plays one wave file on the default audio output. Opening puts a WaveSource in m_source, and
 * playing creates a QAudioSink that pulls its data from that source; stopping drops the sink but
 * keeps the source, rewound, for the next play. m_state decides which calls have an effect, and
 * changes to it are announced by stateChanged. A file must be opened before it can play.
 */
#include "platform/qtsoundplayer.h"

#include "platform/wavesource.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

using namespace Qt::StringLiterals;

QString describe(QAudio::Error error)
{
    switch (error) {
    case QAudio::OpenError:
        return u"Устройство воспроизведения звука не открывается"_s;
    case QAudio::IOError:
        return u"Ошибка вывода звука на устройство"_s;
    case QAudio::FatalError:
        return u"Устройство воспроизведения звука недоступно"_s;
    default:
        return u"Звук не воспроизводится"_s;
    }
}

} // namespace

QtSoundPlayer::QtSoundPlayer(QObject *parent) : SoundPlayer(parent) {}

QtSoundPlayer::~QtSoundPlayer()
{
    if (m_sink) {
        // Disconnected first, so that stopping the sink cannot call back into an object being
        // destroyed.
        m_sink->disconnect(this);
        m_sink->stop();
    }
}

void QtSoundPlayer::close()
{
    // The sink reads from m_source through a plain pointer, so it has to be stopped before the
    // source goes.
    releaseSink();
    m_source.reset();
    setState(State::Closed);
}

void QtSoundPlayer::setFileName(const QString &path)
{
    m_fileName = path;
}

bool QtSoundPlayer::open()
{
    close();
    m_error.clear();
    // Held locally until it has opened: on failure the player stays Closed, with no source and the
    // reason in m_error.
    auto source = std::make_unique<WaveSource>();
    if (!source->openFile(m_fileName, &m_error))
        return false;
    m_source = std::move(source);
    setState(State::Stopped);
    return true;
}

bool QtSoundPlayer::play()
{
    m_error.clear();
    if (m_state == State::Playing)
        return true;
    if (m_state == State::Paused) {
        m_sink->resume();
        setState(State::Playing);
        return true;
    }
    if (m_state == State::Closed) {
        m_error = u"Звук не открыт"_s;
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        m_error = u"Нет устройства воспроизведения звука"_s;
        return false;
    }
    if (!device.isFormatSupported(m_source->format())) {
        m_error = u"Устройство \"%1\" не воспроизводит звук с частотой %2 Гц и %3 каналами"_s
                      .arg(device.description())
                      .arg(m_source->format().sampleRate())
                      .arg(m_source->format().channelCount());
        return false;
    }
    m_sink = std::make_unique<QAudioSink>(device, m_source->format());
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &QtSoundPlayer::sinkStateChanged);
    // m_state is not yet Playing, so sinkStateChanged ignores signals sent during the start; a
    // failure to start is picked up from error() just below.
    m_sink->start(m_source.get());
    if (m_sink->error() != QAudio::NoError) {
        m_error = describe(m_sink->error());
        releaseSink();
        return false;
    }
    setState(State::Playing);
    return true;
}

void QtSoundPlayer::pause()
{
    if (m_state != State::Playing)
        return;
    m_sink->suspend();
    setState(State::Paused);
}

void QtSoundPlayer::stop()
{
    if (m_state != State::Playing && m_state != State::Paused)
        return;
    releaseSink();
    m_source->rewind();
    setState(State::Stopped);
}

void QtSoundPlayer::setState(State state)
{
    if (state == m_state)
        return;
    // Set before the signal, so that a slot calling back into the player finds the new state.
    // Setting the same state again emits nothing.
    m_state = state;
    Q_EMIT stateChanged(state);
}

void QtSoundPlayer::sinkStateChanged()
{
    if (!m_sink || m_state != State::Playing)
        return;
    // Read before stop(), which gives up the sink. A failure is therefore announced as Stopped
    // first and then through failed.
    const QAudio::Error error = m_sink->error();
    // The sink also runs dry when the window was too busy to feed it for a moment; it then
    // picks up again on its own.
    if (m_sink->state() == QAudio::IdleState && m_source->isFinished()) {
        stop();
    } else if (m_sink->state() == QAudio::StoppedState && error != QAudio::NoError) {
        stop();
        m_error = describe(error);
        Q_EMIT failed(m_error);
    }
}

void QtSoundPlayer::releaseSink()
{
    if (!m_sink)
        return;
    // m_state may still be Playing here, so without the disconnect the sink's own stop could
    // re-enter sinkStateChanged.
    m_sink->disconnect(this);
    m_sink->stop();
    // It may be releasing itself from inside its own signal.
    m_sink.release()->deleteLater();
}
