/*
 * Keeps the states of a player without playing anything: a successful open() leads from Closed to
 * Stopped, and only then can play() work. State changes go through setState(), which signals real
 * changes only. The log takes the calls made on the player, not breakOff() and finish(), which
 * stand for events from outside.
 */
#include "fakesoundplayer.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

void FakeSoundPlayer::breakOff(const QString &reason)
{
    if (m_state != State::Playing)
        return;
    setState(State::Stopped);
    m_error = reason;
    // The state is already Stopped and errorString() gives the reason when a listener hears of the
    // failure.
    Q_EMIT failed(reason);
}

void FakeSoundPlayer::finish()
{
    if (m_state == State::Playing || m_state == State::Paused)
        setState(State::Stopped);
}

void FakeSoundPlayer::close()
{
    m_log << u"close"_s;
    setState(State::Closed);
}

bool FakeSoundPlayer::open()
{
    // Reopening closes without a "close" in the log, and a failed open leaves the player Closed.
    setState(State::Closed);
    m_error.clear();
    QFile file(m_fileName);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(12) : QByteArray();
    const QString name = QFileInfo(m_fileName).fileName();
    if (!head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        m_error = u"Это не звуковой файл формата WAV"_s;
        m_log << u"open failed "_s + name;
        return false;
    }
    m_log << u"open "_s + name;
    setState(State::Stopped);
    return true;
}

bool FakeSoundPlayer::play()
{
    m_log << u"play"_s;
    m_error.clear();
    if (m_state == State::Closed) {
        m_error = u"Звук не открыт"_s;
        return false;
    }
    if (!m_playFailure.isEmpty()) {
        m_error = m_playFailure;
        return false;
    }
    setState(State::Playing);
    return true;
}

void FakeSoundPlayer::pause()
{
    m_log << u"pause"_s;
    if (m_state == State::Playing)
        setState(State::Paused);
}

void FakeSoundPlayer::stop()
{
    m_log << u"stop"_s;
    if (m_state == State::Playing || m_state == State::Paused)
        setState(State::Stopped);
}

void FakeSoundPlayer::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}
