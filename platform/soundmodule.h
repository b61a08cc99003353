#pragma once

#include "platform/soundplayer.h"

#include <functional>

// The real sound player lives in a module of its own, kvizory-sound, so that a program loads Qt
// Multimedia, the audio server's client and libsndfile with its codecs only when it first opens
// a sound, not at every start.
namespace SoundModule {

inline constexpr char fileName[] = "kvizory-sound.so";
inline constexpr char entryName[] = "kvizoryNewSoundPlayer";

// What the module's player says, handed over as calls: the module holds its own copy of
// SoundPlayer's meta-object, so a program's connection to the player's signals would find none.
struct Reports
{
    std::function<void(SoundPlayer::State)> stateChanged;
    std::function<void(const QString &)> failed;
};

} // namespace SoundModule

// The module's one entry: a new player, which the caller owns.
extern "C" SoundPlayer *kvizoryNewSoundPlayer(const SoundModule::Reports &reports);
