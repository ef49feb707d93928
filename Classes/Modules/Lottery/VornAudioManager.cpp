/*
 * Starts sounds from resource files and keeps their players. Sound effects share one slot, while
 * background sounds are stored under a key, and the calls that stop, query or change the volume
 * reach only the keyed ones. An unknown key is ignored. If a file can't be opened, the start call
 * returns false and the players already kept stay as they are.
 */
#include "Classes/Modules/Lottery/VornAudioManager.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NoDestructor.h"

namespace vorn {

// Created on the first call; later calls return the same instance.
VornAudioManager& VornAudioManager::sharedManager() {
    static platform::NoDestructor<VornAudioManager> manager;
    return manager.get();
}

// Times 1 plays once and 0 repeats until stopped: the player loops one time less.
std::shared_ptr<platform::AudioPlayer> VornAudioManager::startedPlayer(const std::string& name,
                                                                       const std::string& type,
                                                                       std::int64_t times, double volume) {
    auto player = platform::AudioPlayer::withResource(name, type);
    if (!player) {
        platform::logFormat("no sound file %@.%@", name, type);
        return nullptr;
    }
    // For example, 3 gives 2 repeats after the first pass, and 0 gives -1, which the player takes
    // as endless.
    player->setNumberOfLoops(static_cast<int>(times - 1));
    player->setVolume(volume);
    player->prepareToPlay();
    player->play();
    return player;
}

bool VornAudioManager::soundEffectWithFile(const std::string& name, const std::string& type,
                                           std::int64_t times, std::int64_t volume) {
    auto player = startedPlayer(name, type, times, static_cast<double>(volume));
    if (!player) {
        return false;
    }
    // Replaces the previous effect's player, and only once the new one has started.
    player_ = std::move(player);
    return true;
}

bool VornAudioManager::backgroundEffectWithFile(const std::string& name, const std::string& type,
                                                std::int64_t times, double volume, const std::string& key) {
    auto player = startedPlayer(name, type, times, volume);
    if (!player) {
        return false;
    }
    // A player already stored under this key is replaced.
    soundsDirectory_[key] = std::move(player);
    return true;
}

void VornAudioManager::stopSoundEffect(const std::string& key) {
    if (const auto found = soundsDirectory_.find(key); found != soundsDirectory_.end()) {
        // The entry stays in the map, so the key can still be queried afterwards.
        found->second->stop();
    }
}

void VornAudioManager::setVolume(double volume, const std::string& key) {
    if (const auto found = soundsDirectory_.find(key); found != soundsDirectory_.end()) {
        found->second->setVolume(volume);
    }
}

void VornAudioManager::stopAllSoundEffectExcept(const std::string& key) {
    for (const auto& [storedKey, player] : soundsDirectory_) {
        // A key that isn't stored spares nothing: every keyed sound stops.
        if (storedKey != key) {
            player->stop();
        }
    }
}

void VornAudioManager::stopAllSoundEffect() {
    for (const auto& [key, player] : soundsDirectory_) {
        player->stop();
    }
    // Unlike the other stops, this also forgets the players, so their keys become unknown.
    soundsDirectory_.clear();
}

bool VornAudioManager::isPlaying(const std::string& key) const {
    const auto found = soundsDirectory_.find(key);
    // An unknown key counts as not playing.
    return found != soundsDirectory_.end() && found->second->isPlaying();
}

void VornAudioManager::vibrate(bool vibrates) {
    if (vibrates) {
        platform::SystemSounds::shared().play(platform::SystemSounds::kVibrate);
    }
}

}  // namespace vorn
