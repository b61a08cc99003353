/*
 * Passes playback on to a player made by a library that is loaded at the first open(). Until then
 * setFileName only stores the path, state() is Closed and play() fails with a message. The inner
 * player's state changes and failures come back through two callbacks as this object's own
 * signals.
 */
#include "platform/modulesoundplayer.h"

#include "platform/modules.h"
#include "platform/soundmodule.h"

#include <QLibrary>

using namespace Qt::StringLiterals;

ModuleSoundPlayer::ModuleSoundPlayer(QObject *parent) : SoundPlayer(parent) {}

ModuleSoundPlayer::ModuleSoundPlayer(QString modulePath, QObject *parent)
    : SoundPlayer(parent), m_modulePath(std::move(modulePath))
{
}

ModuleSoundPlayer::~ModuleSoundPlayer()
{
    // Its last reports would reach a player half destroyed.
    if (m_player)
        m_player->disconnect();
}

void ModuleSoundPlayer::close()
{
    if (m_player)
        m_player->close();
}

void ModuleSoundPlayer::setFileName(const QString &path)
{
    m_fileName = path;
    if (m_player)
        m_player->setFileName(path);
}

bool ModuleSoundPlayer::open()
{
    if (!load())
        return false;
    // A path set before loading has reached only m_fileName, so it is handed over here.
    m_player->setFileName(m_fileName);
    return m_player->open();
}

bool ModuleSoundPlayer::play()
{
    if (m_player)
        return m_player->play();
    m_error = u"Звук не открыт"_s;
    return false;
}

void ModuleSoundPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void ModuleSoundPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

SoundPlayer::State ModuleSoundPlayer::state() const
{
    return m_player ? m_player->state() : State::Closed;
}

QString ModuleSoundPlayer::errorString() const
{
    // Once there is a player, its own error text replaces m_error.
    return m_player ? m_player->errorString() : m_error;
}

bool ModuleSoundPlayer::load()
{
    // A failed load leaves m_player null, so the next open() tries again.
    if (m_player)
        return true;
    // Never unloaded: the audio output it starts lives until the program ends.
    QLibrary module(m_modulePath.isEmpty() ? Modules::path(QLatin1StringView(SoundModule::fileName))
                                           : m_modulePath);
    // resolve() loads the library itself and gives null on failure. The cast checks nothing: the
    // library's function must have exactly the declared signature.
    const auto newPlayer =
        reinterpret_cast<decltype(&kvizoryNewSoundPlayer)>(module.resolve(SoundModule::entryName));
    if (!newPlayer) {
        m_error = u"Модуль воспроизведения звука не загружается: %1"_s.arg(module.errorString());
        return false;
    }
    m_player.reset(newPlayer({[this](State state) { Q_EMIT stateChanged(state); },
                              [this](const QString &reason) { Q_EMIT failed(reason); }}));
    return true;
}
