/*
 * Puts three buttons and a set of accessible actions in front of a SoundPlayer that is handed in
 * through setPlayer. Clicks and screen reader actions end in the same play, pause and stop, which
 * first ask canPlay, canPause and canStop. Those read the player's state afresh, and its
 * stateChanged signal makes updateButtons enable the buttons to match. Without a player all three
 * answers are false and the buttons are disabled.
 */
#include "widgets/mediaplayer.h"

#include "platform/soundplayer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

using namespace Qt::StringLiterals;

// These names are both the buttons' accessible names and the keys that doAction compares, so the
// two uses cannot drift apart.
const QString playName = u"Воспроизвести"_s;
const QString pauseName = u"Пауза"_s;
const QString stopName = u"Стоп"_s;

QToolButton *playerButton(QWidget *player, const QString &objectName, const QString &name,
                          QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(player);
    button->setObjectName(objectName);
    button->setIcon(player->style()->standardIcon(icon));
    button->setAccessibleName(name);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

// Screen readers see one control with the three commands as its actions, besides its buttons.
class MediaPlayerAccessible final : public QAccessibleWidget
{
public:
    explicit MediaPlayerAccessible(MediaPlayer *player)
        : QAccessibleWidget(player, QAccessible::Grouping)
    {
    }

    // Offers just the commands that would work now: a paused sound gives play and stop, a playing
    // one pause and stop.
    QStringList actionNames() const override
    {
        QStringList names;
        if (mediaPlayer()->canPlay())
            names << playName;
        if (mediaPlayer()->canPause())
            names << pauseName;
        if (mediaPlayer()->canStop())
            names << stopName;
        return names;
    }

    // The action names are already the words the user hears, so they need no translation.
    QString localizedActionName(const QString &name) const override { return name; }

    void doAction(const QString &name) override
    {
        if (name == playName)
            mediaPlayer()->play();
        else if (name == pauseName)
            mediaPlayer()->pause();
        else if (name == stopName)
            mediaPlayer()->stop();
    }

private:
    // The cast holds because the constructor takes nothing but a MediaPlayer.
    MediaPlayer *mediaPlayer() const { return static_cast<MediaPlayer *>(widget()); }
};

// Qt asks this factory about objects of other classes too. A null answer lets it go on to other
// factories or a base class.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == u"MediaPlayer"_s && object && object->isWidgetType())
        return new MediaPlayerAccessible(static_cast<MediaPlayer *>(object));
    return nullptr;
}

} // namespace

MediaPlayer::MediaPlayer(QWidget *parent) : QWidget(parent)
{
    // A static local runs its initialiser once per process, so a second MediaPlayer does not
    // install the factory again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)

    setAccessibleName(u"Проигрыватель звука"_s);
    m_play = playerButton(this, u"Play"_s, playName, QStyle::SP_MediaPlay);
    m_pause = playerButton(this, u"Pause"_s, pauseName, QStyle::SP_MediaPause);
    m_stop = playerButton(this, u"Stop"_s, stopName, QStyle::SP_MediaStop);
    connect(m_play, &QToolButton::clicked, this, &MediaPlayer::play);
    connect(m_pause, &QToolButton::clicked, this, &MediaPlayer::pause);
    connect(m_stop, &QToolButton::clicked, this, &MediaPlayer::stop);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The buttons share whatever place the window gives the player.
    row->setSizeConstraint(QLayout::SetNoConstraint);
    row->addWidget(m_play);
    row->addWidget(m_pause);
    row->addWidget(m_stop);
    updateButtons();
}

void MediaPlayer::setPlayer(SoundPlayer *player)
{
    // Cuts the old player's signals first; otherwise its state changes and errors would still
    // reach this control. The player is not owned here, so replace it or pass null before it is
    // destroyed.
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    if (m_player) {
        connect(m_player, &SoundPlayer::stateChanged, this, &MediaPlayer::updateButtons);
        connect(m_player, &SoundPlayer::failed, this, &MediaPlayer::errorOccurred);
    }
    updateButtons();
}

void MediaPlayer::play()
{
    // A start that fails at once is reported from the return value; the player's failed signal is
    // passed on separately by the connection in setPlayer.
    if (canPlay() && !m_player->play())
        Q_EMIT errorOccurred(m_player->errorString());
}

void MediaPlayer::pause()
{
    if (canPause())
        m_player->pause();
}

void MediaPlayer::stop()
{
    if (canStop())
        m_player->stop();
}

bool MediaPlayer::canPlay() const
{
    return m_player && (m_player->state() == SoundPlayer::State::Stopped ||
                        m_player->state() == SoundPlayer::State::Paused);
}

bool MediaPlayer::canPause() const
{
    return m_player && m_player->state() == SoundPlayer::State::Playing;
}

bool MediaPlayer::canStop() const
{
    return canPause() || (m_player && m_player->state() == SoundPlayer::State::Paused);
}

void MediaPlayer::updateButtons()
{
    m_play->setEnabled(canPlay());
    m_pause->setEnabled(canPause());
    m_stop->setEnabled(canStop());
}
