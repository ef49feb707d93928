// The sound service of the games: one sound effect at a time, looping sounds kept under keys, and the
// phone's vibration. Sound files come from the application's resources.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Platform/Device/AudioPlayer.h"

namespace vorn {

class VornAudioManager {
  public:
    static VornAudioManager& sharedManager();

    VornAudioManager() = default;
    VornAudioManager(const VornAudioManager&) = delete;
    VornAudioManager& operator=(const VornAudioManager&) = delete;

    // Plays the file `times` times (0 repeats until stopped) at `volume` (0 silent, 1 full), replacing the
    // effect before it. Answers whether the file was found.
    bool soundEffectWithFile(const std::string& name, const std::string& type, std::int64_t times,
                             std::int64_t volume);
    // Starts a sound stored under `key`, replacing the one stored there. Answers whether the file was found.
    bool backgroundEffectWithFile(const std::string& name, const std::string& type, std::int64_t times,
                                  double volume, const std::string& key);
    void stopSoundEffect(const std::string& key);
    void setVolume(double volume, const std::string& key);
    void stopAllSoundEffectExcept(const std::string& key);
    void stopAllSoundEffect();
    bool isPlaying(const std::string& key) const;
    // Makes the phone vibrate; false does nothing.
    static void vibrate(bool vibrates);

    const std::shared_ptr<platform::AudioPlayer>& player() const { return player_; }

  private:
    static std::shared_ptr<platform::AudioPlayer> startedPlayer(const std::string& name,
                                                                const std::string& type, std::int64_t times,
                                                                double volume);

    std::shared_ptr<platform::AudioPlayer> player_;
    std::map<std::string, std::shared_ptr<platform::AudioPlayer>> soundsDirectory_;
};

}  // namespace vorn
