/*
 * Builds players for sound files found in the main bundle, with a null pointer for a missing one,
 * and holds the shared counter of played system sounds.
 */
#include "Platform/Device/AudioPlayer.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NoDestructor.h"

namespace vorn::platform {

std::shared_ptr<AudioPlayer> AudioPlayer::withResource(const std::string& name, const std::string& type) {
    const std::optional<std::string> path = Bundle::mainBundle().pathForResource(name, type);
    return path ? std::make_shared<AudioPlayer>(*path) : nullptr;
}

SystemSounds& SystemSounds::shared() {
    static NoDestructor<SystemSounds> sounds;
    return sounds.get();
}

// Uses find so that asking about a sound never played answers 0 without adding an entry.
int SystemSounds::timesPlayed(unsigned soundId) const {
    const auto found = played_.find(soundId);
    return found == played_.end() ? 0 : found->second;
}

}  // namespace vorn::platform
