#pragma once

#include <QWidget>

// The sound control of the question screen: the Play, Pause and Stop buttons with which the user
// listens to the question's sound.
class MediaPlayer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediaPlayer)

public:
    explicit MediaPlayer(QWidget *parent = nullptr);
};
