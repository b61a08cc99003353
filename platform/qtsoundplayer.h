#pragma once

#include "platform/soundplayer.h"

#include <memory>

class QAudioSink;
class WaveSource;

// Decodes wave files with libsndfile and plays them through Qt Multimedia's audio output, which
// pulls the samples from the event loop as the device needs them.
class QtSoundPlayer final : public SoundPlayer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtSoundPlayer)

public:
    explicit QtSoundPlayer(QObject *parent = nullptr);
    ~QtSoundPlayer() override;

    void close() override;
    void setFileName(const QString &path) override;
    QString fileName() const override { return m_fileName; }
    bool open() override;
    bool play() override;
    void pause() override;
    void stop() override;
    State state() const override { return m_state; }
    QString errorString() const override { return m_error; }

private:
    void setState(State state);
    void sinkStateChanged();
    void releaseSink();

    QString m_fileName;
    QString m_error;
    State m_state = State::Closed;
    std::unique_ptr<WaveSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
};
