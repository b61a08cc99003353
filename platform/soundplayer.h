#pragma once

#include <QObject>
#include <QString>

// The question's sound player, a stand-in for the media player of the form. Opening is
// synchronous and fails for a file that is no sound; playback then runs on its own, driven by
// the event loop, and never blocks the window.
class SoundPlayer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SoundPlayer)

public:
    enum class State {
        Closed,
        Stopped,
        Playing,
        Paused,
    };
    Q_ENUM(State)

    using QObject::QObject;

    // Lets go of the file, so that it may be replaced or deleted; a closed player stays closed.
    virtual void close() = 0;
    virtual void setFileName(const QString &path) = 0;
    virtual QString fileName() const = 0;
    // Opens the file set last, closing any other first. False, with errorString() saying why,
    // when it is no sound the player can play.
    virtual bool open() = 0;
    // From the start, or on from where it was paused. False, with errorString() saying why, when
    // playback cannot start (no audio device, say); the player then stays open and stopped.
    virtual bool play() = 0;
    virtual void pause() = 0;
    // Stops and goes back to the start.
    virtual void stop() = 0;

    virtual State state() const = 0;
    virtual QString errorString() const = 0;

Q_SIGNALS:
    void stateChanged(SoundPlayer::State state);
    // Playback broke off after it had started (the device went away, say).
    void failed(const QString &reason);
};
