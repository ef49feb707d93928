// Sound, headless: a player of one sound file of the application's resources, and the system sounds.
// Nothing is heard: a player keeps what it was told (loops, volume, playing) so callers can be checked,
// and a played system sound is counted.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace vorn::platform {

class AudioPlayer {
  public:
    // A player of the resource file; none when the application has no such file.
    static std::shared_ptr<AudioPlayer> withResource(const std::string& name, const std::string& type);

    explicit AudioPlayer(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Plays this many times more after the first; a negative number repeats until stopped.
    int numberOfLoops() const { return loops_; }
    void setNumberOfLoops(int loops) { loops_ = loops; }
    double volume() const { return volume_; }
    void setVolume(double volume) { volume_ = volume; }
    void prepareToPlay() {}
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

  private:
    std::string path_;
    int loops_ = 0;
    double volume_ = 1;
    bool playing_ = false;
};

// The system's own sounds, by number (4095 makes the phone vibrate); answers how often each was played.
class SystemSounds {
  public:
    static constexpr unsigned kVibrate = 4095;
    static SystemSounds& shared();
    void play(unsigned soundId) { ++played_[soundId]; }
    int timesPlayed(unsigned soundId) const;
    void reset() { played_.clear(); }

  private:
    std::map<unsigned, int> played_;
};

}  // namespace vorn::platform
