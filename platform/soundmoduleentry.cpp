/*
 * Creates a player whose two signals call the functions in reports; the connections end when the
 * player is deleted.
 */
#include "platform/qtsoundplayer.h"
#include "platform/soundmodule.h"

extern "C" Q_DECL_EXPORT SoundPlayer *kvizoryNewSoundPlayer(const SoundModule::Reports &reports)
{
    auto *player = new QtSoundPlayer;
    QObject::connect(player, &SoundPlayer::stateChanged, player, reports.stateChanged);
    QObject::connect(player, &SoundPlayer::failed, player, reports.failed);
    return player;
}
