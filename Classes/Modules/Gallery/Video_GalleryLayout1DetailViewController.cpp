/*
 * Shows one video record in the system movie player, with a spinner over it until the first load
 * report. The record has to be set before the view loads, because initView reads its address once
 * and builds the player from it. loadView makes the spinner, then viewDidLoad makes the player and
 * subscribes to its three notifications, which from then on drive the spinner, the error flag and
 * the alert. The two rotation questions also switch full screen as a side effect. The destructor
 * stops the player, ends the subscriptions and asks for the bottom bar back.
 */
#include "Classes/Modules/Gallery/Video_GalleryLayout1DetailViewController.h"

#include "Classes/Modules/Gallery/VideoAddress.h"
#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/BottomBarNotice.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

namespace vorn {
namespace {

// A screen mode taller than this (in pixels) has room for the bars above and below the player.
constexpr double kTallModeHeight = 960;
constexpr double kTallScreenMargin = 88;
constexpr double kStatusBarHeight = 20;

// Matches whole values only: a state that combines several flags fits no case and gives null, and
// loadStateChanged then logs nothing.
const char* loadStateName(unsigned state) {
    switch (state) {
        case platform::MovieLoadState::Unknown:
            return "=== MPMovieLoadStateUnknown ===";
        case platform::MovieLoadState::Playable:
            return "=== MPMovieLoadStatePlayable ===";
        case platform::MovieLoadState::PlaythroughOK:
            return "=== MPMovieLoadStatePlaythroughOK ===";
        case platform::MovieLoadState::Stalled:
            return "=== MPMovieLoadStateStalled ===";
        default:
            return nullptr;
    }
}

}  // namespace

// The player exists only once the view has loaded, hence the check. The observers hold a plain
// pointer to this screen, so they must be gone before it is.
Video_GalleryLayout1DetailViewController::~Video_GalleryLayout1DetailViewController() {
    if (player_) {
        player_->stop();
    }
    playerObservations_.stopObservingAll();
    screens::postHideBottomBar(false);
}

// The spinner has to exist before viewDidLoad runs, since initView brings it to the front and
// starts it.
void Video_GalleryLayout1DetailViewController::loadView() {
    VornPageViewController::loadView();
    loadingView_ =
        std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::WhiteLarge);
    const platform::Rect bounds = view()->bounds();
    // Centres a 37-point square: in a view 320 wide, x is (320 - 37) / 2 = 141.5.
    loadingView_->setFrame({(bounds.width() - 37) / 2, (bounds.height() - 37) / 2, 37, 37});
    loadingView_->setHidesWhenStopped(true);
    view()->addSubview(loadingView_);
}

void Video_GalleryLayout1DetailViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    screens::postHideBottomBar(true);
    initView();
}

// Leaving from full screen must not leave the next screen without a status bar.
void Video_GalleryLayout1DetailViewController::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    platform::Application::shared().setStatusBarHidden(false);
}

// Runs once, from viewDidLoad. The player is configured before it is prepared, and the observers
// are added once there is a player to name as their sender.
void Video_GalleryLayout1DetailViewController::initView() {
    setTitle(platform::stringForKey(controllerInfo(), "Title"));
    navigationItem().setLeftBarButtonItem(screens::makeBackButton([this] { dismissController(); }).item);

    const std::string address = playableVideoAddress(platform::stringForKey(dataInfo_, "video"));
    // The comparison is strict: a mode 1136 pixels high takes the fixed 88-point margin, while one
    // of exactly 960 subtracts the top margin and the 20-point status bar instead.
    const double height = platform::Screen::main().currentModeSize().height > kTallModeHeight
                              ? getViewFrameHeight() - kTallScreenMargin
                              : getViewFrameHeight() - getTopMargin() - kStatusBarHeight;
    player_ = std::make_shared<platform::MoviePlayerController>(address);
    player_->setControlStyle(platform::MovieControlStyle::Embedded);
    player_->setScalingMode(platform::MovieScalingMode::AspectFit);
    player_->view()->setFrame({0, 0, view()->bounds().width(), height});
    view()->addSubview(player_->view());
    // Has to come before prepareToPlay; with autoplay on, the video would start by itself once
    // enough of it had loaded.
    player_->setShouldAutoplay(false);
    player_->prepareToPlay();
    // The player's view was added after the spinner and would otherwise cover it.
    view()->bringSubviewToFront(*loadingView_);

    // Passed as the sender to each subscription, so that another movie player's notifications do
    // not reach this screen.
    const void* sender = player_.get();
    playerObservations_.observe(
        platform::kMoviePlayerPlaybackDidFinishNotification,
        [this](const platform::Notification& n) { playerDidFinish(n); }, sender);
    playerObservations_.observe(
        platform::kMoviePlayerPlaybackStateDidChangeNotification,
        [this](const platform::Notification& n) { playbackStateChanged(n); }, sender);
    playerObservations_.observe(
        platform::kMoviePlayerLoadStateDidChangeNotification,
        [this](const platform::Notification& n) { loadStateChanged(n); }, sender);
    loadingView_->startAnimating();
}

// Playback that gets going again clears an earlier failure. Without this, error_ would stay set
// and a later normal finish would still raise the alert.
void Video_GalleryLayout1DetailViewController::playbackStateChanged(
    const platform::Notification& /*notification*/) {
    if (player_->playbackState() != platform::MoviePlaybackState::Stopped) {
        error_ = false;
    }
}

// Any change of load state ends the spinner, a stall included, and nothing here starts it again.
void Video_GalleryLayout1DetailViewController::loadStateChanged(
    const platform::Notification& /*notification*/) {
    if (const char* name = loadStateName(player_->loadState())) {
        platform::logLine(name);
    }
    loadingView_->stopAnimating();
    loadingView_->setHidden(true);
}

// A playback that ended in an error is told to the user; one that simply ended is not.
void Video_GalleryLayout1DetailViewController::playerDidFinish(const platform::Notification& notification) {
    // The finish reason arrives in the notification's user info; only the playback error sets the
    // flag, and the other reasons leave it as it was.
    if (platform::integerForKey(notification.userInfo,
                                platform::kMoviePlayerPlaybackDidFinishReasonUserInfoKey) ==
        static_cast<int>(platform::MovieFinishReason::PlaybackError)) {
        error_ = true;
    }
    if (!error_) {
        return;
    }
    auto alert = std::make_shared<platform::AlertView>("", screens::languageText("VIDEO_FAIL_PLAY"), nullptr,
                                                       screens::languageText("CONFIRM_STRING"));
    // The alert can outlast the screen, so the handler is bound to a weak reference and does
    // nothing once the screen is gone. It ignores the button index.
    alert->setHandler(platform::whileAlive(
        weak_from_this(), platform::AlertView::Handler([this](platform::AlertView& /*alert*/, int /*index*/) {
            if (platform::NavigationController* navigation = navigationController()) {
                navigation->dismissViewController(true);
            }
        })));
    alert->show();
}

// Const because the const rotation questions call it; it changes the player and the status bar,
// not this object's own fields. Those questions can come before viewDidLoad has made the player,
// hence the null check.
void Video_GalleryLayout1DetailViewController::followOrientation(bool landscape) const {
    if (!player_) {
        return;
    }
    player_->setFullscreen(landscape, true);
    if (!landscape) {
        platform::Application::shared().setStatusBarHidden(false);
    }
}

// Answers yes in every case; the real work is the side effect, which applies the full-screen state
// again at each call.
bool Video_GalleryLayout1DetailViewController::shouldAutorotate() const {
    followOrientation(platform::isLandscape(platform::Device::currentDevice().orientation()));
    return true;
}

bool Video_GalleryLayout1DetailViewController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) const {
    // Both landscape sides count alike; the upright and upside-down orientations take the player
    // out of full screen.
    followOrientation(orientation == platform::InterfaceOrientation::LandscapeRight ||
                      orientation == platform::InterfaceOrientation::LandscapeLeft);
    return true;
}

}  // namespace vorn
