#pragma once

#include <QWidget>

class QToolButton;
class SoundPlayer;

// The sound control of the question screen: the Play, Pause and Stop buttons with which the user
// listens to the question's sound. The sound itself is the player's; each button is enabled
// while it can do something, and a sound that cannot be played is reported through
// errorOccurred.
class MediaPlayer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediaPlayer)

public:
    explicit MediaPlayer(QWidget *parent = nullptr);

    void setPlayer(SoundPlayer *player);
    SoundPlayer *player() const { return m_player; }

    // What the three buttons do, also for assistive technology.
    void play();
    void pause();
    void stop();

    bool canPlay() const;
    bool canPause() const;
    bool canStop() const;

Q_SIGNALS:
    void errorOccurred(const QString &reason);

private:
    void updateButtons();

    SoundPlayer *m_player = nullptr;
    QToolButton *m_play = nullptr;
    QToolButton *m_pause = nullptr;
    QToolButton *m_stop = nullptr;
};
