/*
 * Builds a row of three icon buttons with the standard pictures of the player's style, each given
 * an object name by which it can be looked up among the player's children.
 */
#include "editor/mediaplayer.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton *playerButton(QWidget *player, const QString &name, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(player);
    button->setObjectName(name);
    button->setIcon(player->style()->standardIcon(icon));
    // A tool button keeps a fixed size by default; expanding both ways lets the three split the
    // row and fill its height.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

MediaPlayer::MediaPlayer(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The buttons share whatever place the window gives the player.
    row->setSizeConstraint(QLayout::SetNoConstraint);
    row->addWidget(playerButton(this, QStringLiteral("Play"), QStyle::SP_MediaPlay));
    row->addWidget(playerButton(this, QStringLiteral("Pause"), QStyle::SP_MediaPause));
    row->addWidget(playerButton(this, QStringLiteral("Stop"), QStyle::SP_MediaStop));
}
