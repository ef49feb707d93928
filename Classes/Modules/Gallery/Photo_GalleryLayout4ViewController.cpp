/*
 * Loads a tab's pictures, shows them in the pager and keeps a stored copy for failed requests.
 * viewDidLoad builds the views and then starts the request; pulling the header down runs the same
 * request again. Either outcome closes the progress display and ends the header's loading state.
 * The navigation bar is hidden while the screen is up, so it draws its own back button and title.
 */
#include "Classes/Modules/Gallery/Photo_GalleryLayout4ViewController.h"

#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {
namespace {

// The screen's own layout: the pictures start under the status bar on this system.
constexpr double kStatusBarHeight = 20;
constexpr double kBackButtonInset = 5;
constexpr double kBackButtonSize = 32;
constexpr double kHeaderHeight = 60;

}  // namespace

// The header is held by shared pointer and may outlive the screen, so its link back is cut here.
Photo_GalleryLayout4ViewController::~Photo_GalleryLayout4ViewController() {
    if (refreshHeaderView_) {
        refreshHeaderView_->setDelegate(nullptr);
    }
}

void Photo_GalleryLayout4ViewController::viewDidLoad() {
    PicturePagerScreen::viewDidLoad();
    // The views come first, because the reply handlers use the refresh header and the pager.
    initView();
    initData();
}

// Hides the bar on every appearance, as viewWillDisappear brings it back for the next screen.
// Without a navigation controller both leave it alone.
void Photo_GalleryLayout4ViewController::viewWillAppear(bool animated) {
    PicturePagerScreen::viewWillAppear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, animated);
    }
}

void Photo_GalleryLayout4ViewController::viewWillDisappear(bool animated) {
    PicturePagerScreen::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, animated);
    }
}

std::string Photo_GalleryLayout4ViewController::tabId() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

void Photo_GalleryLayout4ViewController::initView() {
    const double width = view()->bounds().width();
    setUpPager(kStatusBarHeight, getViewFrameHeight() - getBottomMargin());

    // The header sits at -60 with a height of 60, just above the top of the content, so it comes
    // into view only when pulled down.
    refreshHeaderView_ =
        std::make_shared<VornRefreshHeaderView>(platform::Rect{0, -kHeaderHeight, width, kHeaderHeight});
    refreshHeaderView_->setDelegate(this);
    refreshHeaderView_->setParentView(sharedContainerScrollView());
    refreshHeaderView_->setHeaderTextColor(platform::Color::white());
    refreshHeaderView_->setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::White);
    // One point more than the visible height lets the container scroll vertically, which the pull
    // to reload depends on.
    containerScrollView().setContentSize({width, containerScrollView().frame().height() + 1});

    auto topBack = std::make_shared<platform::Button>(
        platform::Rect{kBackButtonInset, kBackButtonInset, kBackButtonSize, kBackButtonSize});
    screens::dressAsBackButton(*topBack);
    topBack->setShowsTouchWhenHighlighted(true);
    topBack->addTarget(this, platform::ControlEvent::TouchUpInside,
                       [this](platform::Control& /*sender*/) { screens::goBackFrom(*this); });
    topMaskView().addSubview(topBack);

    topImageView().setImage(getNavigationBackground());
    topTitleLabel().setText(platform::stringForKey(controllerInfo(), "Title"));
}

// Serves both the first load and each reload. The tab's id is sent only when the controller info
// has one.
void Photo_GalleryLayout4ViewController::initData() {
    platform::ProgressHud::shared()->show(screens::languageText("LOADING_STRING"));
    platform::Dictionary params = platform::Dictionary::object();
    if (platform::hasKey(controllerInfo(), "TabId")) {
        params["customizeTabId"] = tabId();
    }
    sendRequest(
        kAction, std::move(params),
        [this](const platform::Dictionary& reply) {
            // The old list and the stored reply are dropped before the new reply is looked at. An
            // empty reply therefore leaves no pictures on screen and nothing to fall back on
            // later.
            dataSource_ = platform::Dictionary::array();
            screens::forgetReply(kAction, tabId());
            if (!reply.is_null() && !reply.empty()) {
                const platform::Dictionary pictures =
                    VornJsonParser::abstractSimpleDataFromFirstPicture(reply);
                showPictures(pictures);
                // Stores the extracted pictures, not the raw reply, so the failure path can hand
                // them straight to showPictures.
                screens::storeReply(kAction, tabId(), pictures);
            }
            setCurrentPage(0);
            refreshView();
            platform::ProgressHud::shared()->dismiss();
            refreshHeaderView_->setIsLoading(false);
            refreshData();
        },
        [this](const platform::HttpError& /*error*/) {
            platform::ProgressHud::shared()->dismiss();
            // The stored list is used only when nothing is loaded yet. If pictures are already
            // there, the null value leads to the alert and they stay as they are.
            const platform::Dictionary pictures =
                dataSource_.empty() ? screens::storedReply(kAction, tabId()) : platform::Dictionary(nullptr);
            // Anything but an array means there is no usable stored list.
            if (pictures.is_array()) {
                dataSource_ = platform::Dictionary::array();
                showPictures(pictures);
                setCurrentPage(0);
                refreshView();
            } else {
                screens::showLoadErrorAlert();
            }
            refreshHeaderView_->setIsLoading(false);
            refreshData();
        });
}

void Photo_GalleryLayout4ViewController::refreshHeaderViewWillRefreshData(VornRefreshHeaderView& /*header*/) {
    initData();
}

}  // namespace vorn
