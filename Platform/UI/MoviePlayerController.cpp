/*
 * Models a movie player with no media behind it: commands and outside reports change its state,
 * refresh the button in its view and post notifications with the player as sender. Changes of
 * playback state go through setPlaybackState, whether they come from the button, the caller,
 * autoplay or the end of playback. Player and view refer to each other: the player shares
 * ownership of the view, while the view has a plain pointer that the player's destructor clears.
 * Full screen moves that same view into the key window and back.
 */
#include "Platform/UI/MoviePlayerController.h"

#include <algorithm>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

// The embedded controls: one button over the bottom left of the picture.
constexpr double kControlSize = 44;

}  // namespace

MoviePlayerView::MoviePlayerView(MoviePlayerController& player)
    : player_(&player), playButton_(std::make_shared<Button>(Rect{0, 0, kControlSize, kControlSize})) {
    playButton_->addTarget(this, ControlEvent::TouchUpInside, [this](Control& /*sender*/) {
        // The view is shared and can outlive its player, so a press may come when there is none.
        if (player_ == nullptr) {
            return;
        }
        // Same test as in showState, so that a press does what the title shows; every state but
        // Playing leads to play.
        player_->playbackState() == MoviePlaybackState::Playing ? player_->pause() : player_->play();
    });
    addSubview(playButton_);
    showState();
}

std::string MoviePlayerView::displayedText() const {
    return player_ != nullptr ? player_->contentURL() : std::string();
}

void MoviePlayerView::showState() {
    const bool playing = player_ != nullptr && player_->playbackState() == MoviePlaybackState::Playing;
    playButton_->setTitle(playing ? "❚❚" : "▶");
    playButton_->setHidden(player_ == nullptr || player_->controlStyle() == MovieControlStyle::None);
}

MoviePlayerController::MoviePlayerController(std::string contentURL)
    : contentURL_(std::move(contentURL)), view_(std::make_shared<MoviePlayerView>(*this)) {}

MoviePlayerController::~MoviePlayerController() {
    if (fullscreen_) {
        view_->removeFromSuperview();  // a full-screen picture does not outlive its player
    }
    // The pointer is cleared before the refresh, so showState sees no player and hides the button
    // on a view that others still hold.
    view_->player_ = nullptr;
    view_->showState();
}

void MoviePlayerController::setControlStyle(MovieControlStyle style) {
    controlStyle_ = style;
    view_->showState();
}

void MoviePlayerController::prepareToPlay() {
    prepared_ = true;
}

void MoviePlayerController::play() {
    prepared_ = true;
    setPlaybackState(MoviePlaybackState::Playing);
}

void MoviePlayerController::pause() {
    setPlaybackState(MoviePlaybackState::Paused);
}

void MoviePlayerController::stop() {
    setPlaybackState(MoviePlaybackState::Stopped);
}

void MoviePlayerController::setPlaybackState(MoviePlaybackState state) {
    // Setting the current state again posts nothing, so two calls to play announce one change.
    if (state == playbackState_) {
        return;
    }
    // The state and the button are updated before the post, so that an observer asking the player
    // finds the new state.
    playbackState_ = state;
    view_->showState();
    NotificationCenter::defaultCenter().post(kMoviePlayerPlaybackStateDidChangeNotification, {},
                                             Dictionary::object(), this);
}

void MoviePlayerController::setFullscreen(bool fullscreen, bool /*animated*/) {
    // Repeated requests stop here; a second entry would otherwise record the window itself as the
    // place to return to.
    if (fullscreen == fullscreen_) {
        return;
    }
    fullscreen_ = fullscreen;
    ++fullscreenChanges_;
    fullscreen ? coverKeyWindow() : returnToEmbedding();
}

void MoviePlayerController::coverKeyWindow() {
    const std::shared_ptr<Window>& window = Application::shared().keyWindow();
    if (!window) {
        return;
    }
    // The place must be noted before the view joins the window, as its superview and frame change
    // then. The parent is held weakly, so full screen does not keep a closed screen alive.
    if (View* parent = view_->superview()) {
        embeddedIn_ = parent->weak_from_this();
        embeddedFrame_ = view_->frame();
        const auto& siblings = parent->subviews();
        embeddedIndex_ =
            static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), view_) - siblings.begin());
    }
    view_->setFrame(window->bounds());
    window->addSubview(view_);
}

void MoviePlayerController::returnToEmbedding() {
    view_->removeFromSuperview();
    // If the old parent has gone, the view stays without a superview and keeps its full-screen
    // frame.
    if (const std::shared_ptr<View> parent = embeddedIn_.lock()) {
        view_->setFrame(embeddedFrame_);
        parent->insertSubview(view_, embeddedIndex_);
    }
    // Forgotten after use, so that a later return cannot put the view back into an outdated place.
    embeddedIn_.reset();
}

void MoviePlayerController::reportLoadState(unsigned state) {
    loadState_ = state;
    NotificationCenter::defaultCenter().post(kMoviePlayerLoadStateDidChangeNotification, {},
                                             Dictionary::object(), this);
    // Tested after the post, so an observer that has already started playback or switched autoplay
    // off is respected. A state of 3 (Playable and PlaythroughOK) passes the flag test, while
    // Stalled alone, 4, does not. Only a stopped player starts; a paused one stays paused.
    if (shouldAutoplay_ && prepared_ && (state & MovieLoadState::Playable) != 0U &&
        playbackState_ == MoviePlaybackState::Stopped) {
        play();
    }
}

void MoviePlayerController::finishPlayback() {
    finish(MovieFinishReason::PlaybackEnded, {});
}

void MoviePlayerController::failPlayback(const std::string& error) {
    finish(MovieFinishReason::PlaybackError, error);
}

void MoviePlayerController::finish(MovieFinishReason reason, const std::string& error) {
    // Observers hear of the stop before the finish. A player already stopped posts only the
    // finish.
    setPlaybackState(MoviePlaybackState::Stopped);
    Dictionary info{{kMoviePlayerPlaybackDidFinishReasonUserInfoKey, static_cast<int>(reason)}};
    // The error key is present only for a failure, even when its text is empty.
    if (reason == MovieFinishReason::PlaybackError) {
        info[kMoviePlayerErrorUserInfoKey] = error;
    }
    NotificationCenter::defaultCenter().post(kMoviePlayerPlaybackDidFinishNotification, {}, std::move(info),
                                             this);
}

}  // namespace vorn::platform
