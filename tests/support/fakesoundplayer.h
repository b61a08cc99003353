#pragma once

#include "platform/soundplayer.h"

#include <QStringList>

// A sound player without sound: it opens what starts as a wave file does ("RIFF", then "WAVE"),
// plays until told otherwise, and logs what it is asked to do so that a test can tell that the
// file was let go before it was replaced or deleted.
class FakeSoundPlayer final : public SoundPlayer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeSoundPlayer)

public:
    using SoundPlayer::SoundPlayer;

    // Play fails with this reason from now on, as without an audio device.
    void failPlayWith(const QString &reason) { m_playFailure = reason; }
    // Playback breaks off with this reason, as when the device goes away.
    void breakOff(const QString &reason);
    // Playback reaches the end of the sound.
    void finish();

    // "close", "open NAME" (the file's own name) and "open failed NAME", "play", "pause", "stop".
    QStringList log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // The file the player holds open, or an empty string.
    QString openFile() const { return m_state == State::Closed ? QString() : m_fileName; }

    void close() override;
    void setFileName(const QString &path) override { m_fileName = path; }
    QString fileName() const override { return m_fileName; }
    bool open() override;
    bool play() override;
    void pause() override;
    void stop() override;
    State state() const override { return m_state; }
    QString errorString() const override { return m_error; }

private:
    void setState(State state);

    QString m_fileName;
    QString m_error;
    QString m_playFailure;
    State m_state = State::Closed;
    QStringList m_log;
};
