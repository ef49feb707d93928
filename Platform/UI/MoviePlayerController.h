// The system movie player: it opens one address, shows its picture in a view with its own controls, and
// plays when asked. Nothing is fetched: the runtime or a test plays the network's part, reporting the
// load states, the playback states and the end of playback (with or without an error). Each change is
// posted as the platform posts it, with the player as sender. In full screen the picture covers the key
// window; back from it, it returns to where it was embedded.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

inline constexpr const char* kMoviePlayerPlaybackDidFinishNotification =
    "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* kMoviePlayerPlaybackStateDidChangeNotification =
    "MPMoviePlayerPlaybackStateDidChangeNotification";
inline constexpr const char* kMoviePlayerLoadStateDidChangeNotification =
    "MPMoviePlayerLoadStateDidChangeNotification";
// The user information of a finished playback: why it ended, and the error text when it failed.
inline constexpr const char* kMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";
inline constexpr const char* kMoviePlayerErrorUserInfoKey = "error";

enum class MovieControlStyle { None = 0, Embedded = 1, Fullscreen = 2, Default = Embedded };
enum class MovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };
enum class MoviePlaybackState {
    Stopped = 0,
    Playing = 1,
    Paused = 2,
    Interrupted = 3,
    SeekingForward = 4,
    SeekingBackward = 5
};
// Load states are flags.
struct MovieLoadState {
    static constexpr unsigned Unknown = 0;
    static constexpr unsigned Playable = 1U << 0U;
    static constexpr unsigned PlaythroughOK = 1U << 1U;
    static constexpr unsigned Stalled = 1U << 2U;
};
enum class MovieFinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };

class MoviePlayerController;

// The player's picture and embedded controls: what a person sees of it here is the address it plays and
// a button that plays or pauses. The runtime finds the player through it.
class MoviePlayerView final : public View {
  public:
    explicit MoviePlayerView(MoviePlayerController& player);
    std::string_view kind() const override { return "MoviePlayerView"; }
    std::string displayedText() const override;
    // None once the player has gone.
    MoviePlayerController* player() const { return player_; }
    Button& playButton() const { return *playButton_; }

  private:
    friend class MoviePlayerController;
    void showState();

    MoviePlayerController* player_;
    std::shared_ptr<Button> playButton_;
};

class MoviePlayerController {
  public:
    explicit MoviePlayerController(std::string contentURL);
    ~MoviePlayerController();
    MoviePlayerController(const MoviePlayerController&) = delete;
    MoviePlayerController& operator=(const MoviePlayerController&) = delete;

    const std::string& contentURL() const { return contentURL_; }
    // The view the picture and the controls are drawn in; it shows the address it plays.
    const std::shared_ptr<MoviePlayerView>& view() const { return view_; }

    MovieControlStyle controlStyle() const { return controlStyle_; }
    // Without controls the play button is not shown.
    void setControlStyle(MovieControlStyle style);
    MovieScalingMode scalingMode() const { return scalingMode_; }
    void setScalingMode(MovieScalingMode mode) { scalingMode_ = mode; }
    bool shouldAutoplay() const { return shouldAutoplay_; }
    void setShouldAutoplay(bool autoplay) { shouldAutoplay_ = autoplay; }

    // Starts loading; playback starts when loaded only with autoplay.
    void prepareToPlay();
    bool isPreparedToPlay() const { return prepared_; }
    void play();
    void pause();
    void stop();
    MoviePlaybackState playbackState() const { return playbackState_; }
    unsigned loadState() const { return loadState_; }

    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen, bool animated);
    // How many times the player entered or left full screen, for the runtime and the tests.
    int fullscreenChanges() const { return fullscreenChanges_; }

    // --- The network's part ------------------------------------------------------------------------
    void reportLoadState(unsigned state);
    // Playback ends: at the end of the video, or failing with an error text.
    void finishPlayback();
    void failPlayback(const std::string& error);

  private:
    void setPlaybackState(MoviePlaybackState state);
    void finish(MovieFinishReason reason, const std::string& error);
    void coverKeyWindow();
    void returnToEmbedding();

    std::string contentURL_;
    std::shared_ptr<MoviePlayerView> view_;
    // Where the picture was embedded before it went full screen.
    std::weak_ptr<View> embeddedIn_;
    Rect embeddedFrame_;
    std::size_t embeddedIndex_ = 0;
    MovieControlStyle controlStyle_ = MovieControlStyle::Default;
    MovieScalingMode scalingMode_ = MovieScalingMode::AspectFit;
    bool shouldAutoplay_ = true;
    bool prepared_ = false;
    bool fullscreen_ = false;
    int fullscreenChanges_ = 0;
    MoviePlaybackState playbackState_ = MoviePlaybackState::Stopped;
    unsigned loadState_ = MovieLoadState::Unknown;
};

}  // namespace vorn::platform
