/*
 * Runs the common life of a home page: initData asks for it, homePageDidArrive or homePageDidFail
 * settles which copy to show, and the layout's fillPage draws its sections from homePageDataInfo_
 * through listOf. A pull takes the same path, since the refresh header calls back into initData.
 * The layout has to hand over its pager through setGalleryView before initAdvertisement, or the
 * pictures are kept but not shown.
 */
#include "Classes/Modules/Home/HomePageViewController.h"

#include "Classes/Modules/Home/AdvertisementTap.h"
#include "Classes/Modules/Home/HomeOpeners.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {
namespace {

constexpr double kHeaderHeight = 60;
constexpr double kHeaderWidth = 320;
constexpr double kLogoTop = 2;
constexpr const char* kPlaceholderPicture = "top_default.png";

}  // namespace

// The pager and the refresh header point back to this page as their delegate and are shared, so
// they may outlive it; both links are cut first. The logo hangs on the navigation bar, not in the
// page's own view, and has to be taken off by hand.
HomePageViewController::~HomePageViewController() {
    if (galleryView_) {
        galleryView_->setDelegate(nullptr);
        galleryView_->startPlay(false);
    }
    if (refreshHeaderView_) {
        refreshHeaderView_->setDelegate(nullptr);
    }
    if (logoView_) {
        logoView_->removeFromSuperview();
    }
}

// Without a project the key is still sent, with an empty id.
platform::Dictionary HomePageViewController::projectParameters() {
    const auto& project = screens::ScreenContext::shared().projectInfo();
    return {{"projectId", project ? textOrEmpty(project->projectID) : std::string()}};
}

double HomePageViewController::pageHeight() {
    const double bars = screens::homePageStandsAlone() ? 0 : getTopMargin() + getBottomMargin();
    return getViewFrameHeight() - bars;
}

std::string HomePageViewController::cacheKey() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

// The result can refer into homePageDataInfo_, so don't hold it across keepHomePage, which
// replaces that value.
const platform::Dictionary& HomePageViewController::listOf(std::string_view key) const {
    return platform::arrayForKey(homePageDataInfo_, key);
}

void HomePageViewController::initData() {
    progressHUD()->show(screens::languageText("UPDATE_LOADING"));
    sendRequest(
        kind_.requestAction, projectParameters(),
        [this](const platform::Dictionary& reply) {
            // An empty or cut reply is no home page: it must not replace the stored copy.
            if (reply.is_object()) {
                homePageDidArrive(reply);
            } else {
                homePageDidFail();
            }
        },
        [this](const platform::HttpError&) { homePageDidFail(); });
}

// The reply is kept first because fillPage reads it from homePageDataInfo_. It is stored under the
// cache action, not the one requested: layout 14 asks for "tabs_getIndexDetail2.action" and stores
// under "tabs_getIndexDetail.action". didFillPage comes last, once the pull and the progress
// display have ended.
void HomePageViewController::homePageDidArrive(const platform::Dictionary& reply) {
    keepHomePage(reply);
    fillPage();
    setLoading(false);
    storeReply(kind_.cacheAction, reply);
    if (refreshHeaderView_) {
        refreshHeaderView_->setIsLoading(false);
    }
    progressHUD()->dismiss();
    didFillPage();
}

// A stored copy takes the same keep-and-fill steps as a fresh reply but is not written back. With
// none, homePageDataInfo_ and the page stay as they were, and didFillPage is not called.
void HomePageViewController::homePageDidFail() {
    endRefreshing();
    const auto stored = storedReply(kind_.cacheAction);
    if (stored) {
        keepHomePage(*stored);
        fillPage();
    } else if (kind_.alertsWithoutStoredCopy) {
        screens::showLoadErrorAlert();
    }
    progressHUD()->dismiss();
    if (stored) {
        didFillPage();
    }
}

void HomePageViewController::keepHomePage(const platform::Dictionary& reply) {
    homePageDataInfo_ = reply.is_object() ? reply : platform::Dictionary::object();
}

void HomePageViewController::storeReply(std::string_view action, const platform::Dictionary& reply) const {
    screens::storeReply(action, cacheKey(), reply);
}

// A stored copy whose text does not parse still counts: the page shows it as an empty reply.
std::optional<platform::Dictionary> HomePageViewController::storedReply(std::string_view action) const {
    if (VornCacheDao::sharedDao().load(action, cacheKey()).empty()) {
        return std::nullopt;
    }
    return screens::storedReply(action, cacheKey());
}

void HomePageViewController::endRefreshing() {
    if (refreshHeaderView_) {
        refreshHeaderView_->setIsLoading(false);
    }
    setLoading(false);
}

void HomePageViewController::refreshHeaderViewWillRefreshData(VornRefreshHeaderView& /*header*/) {
    initData();
}

// The list ends up as an array with at least one record, even when there is no pager yet, because
// didChoose looks taps up in it by index.
void HomePageViewController::initAdvertisement(const platform::Dictionary& advertisements) {
    advertisementList_ = VornJsonParser::parseAdvertiseImageUrl(advertisements);
    if (!advertisementList_.is_array()) {
        advertisementList_ = platform::Dictionary::array();
    }
    if (advertisementList_.empty()) {
        advertisementList_.push_back({{"ImageUrl", kPlaceholderPicture}});
    }
    if (!galleryView_) {
        return;
    }
    galleryView_->setDelegate(this);
    galleryView_->setDataSource(advertisementList_);
    galleryView_->setActivityIndicatorStyle(platform::ActivityIndicatorStyle::White);
    galleryView_->startPlay(true);
    galleryView_->setEnableClick(true);
}

// The clamp only keeps a negative index from wrapping in the cast: -1 looks up entry 0, but the
// check below still opens nothing. The placeholder picture is a record too, so a tap on it does
// reach openAdvertisement.
void HomePageViewController::didChoose(VornPageControlGalleryDisplayView& /*view*/, std::int64_t index) {
    const platform::Dictionary& advertisement = platform::valueAtIndex(
        advertisementList_, static_cast<std::size_t>(std::max<std::int64_t>(index, 0)));
    if (index >= 0 && advertisement.is_object()) {
        home::openAdvertisement(advertisement, *this);
    }
}

void HomePageViewController::searchAction() {
    hideLogoView(true);
    home::push(*this, home::searchScreen());
}

void HomePageViewController::goToScanAction() {
    hideLogoView(true);
    home::push(*this, home::scanScreen());
}

void HomePageViewController::wireSearchAndScan(platform::Button& search, platform::Button& scan) {
    search.addTarget(this, platform::ControlEvent::TouchUpInside,
                     [this](platform::Control&) { searchAction(); });
    scan.addTarget(this, platform::ControlEvent::TouchUpInside,
                   [this](platform::Control&) { goToScanAction(); });
}

platform::ImagePtr HomePageViewController::getLogo() const {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    const std::string name = dataInfo ? dataInfo->getNavigationBarLogo() : std::string();
    if (name.empty()) {
        return nullptr;
    }
    if (name == "skinLogo" || name == "default") {
        return screens::skinImage("logo_2.png");
    }
    return screens::bundleImage(name, "images/logo");
}

// The pager must not be null, as it is used at once when there is a project description.
void HomePageViewController::setGalleryView(std::shared_ptr<VornPageControlGalleryDisplayView> gallery) {
    galleryView_ = std::move(gallery);
    if (const auto& dataInfo = screens::ScreenContext::shared().dataInfo()) {
        galleryView_->setHomeLayoutIndex(dataInfo->getHomePageLayoutIndex());
    }
}

// The header spans -60 to 0, just above the top of the scroll view's content, so it stays out of
// sight until the page is pulled down.
void HomePageViewController::makeRefreshHeader(const std::shared_ptr<platform::ScrollView>& scrollView) {
    refreshHeaderView_ = std::make_shared<VornRefreshHeaderView>(
        platform::Rect(0, -kHeaderHeight, kHeaderWidth, kHeaderHeight));
    refreshHeaderView_->setDelegate(this);
    refreshHeaderView_->setParentView(scrollView);
    refreshHeaderView_->setHeaderTextColor(platform::Color::white(1.0 / 3));
    refreshHeaderView_->setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::Gray);
}

// Needs the page to be on a navigation stack already. The title is cleared only after both checks,
// so a page without a logo keeps it. In a view 320 wide the logo starts at (320 - 185) / 2 = 67.5.
void HomePageViewController::installLogoView() {
    platform::ImagePtr logo = getLogo();
    platform::NavigationController* navigation = navigationController();
    if (!logo || !navigation) {
        return;
    }
    setTitle("");
    const double width = view()->frame().width();
    logoView_ = std::make_shared<platform::ImageView>(
        platform::Rect((width - kLogoWidth) / 2, kLogoTop, kLogoWidth, kLogoHeight));
    logoView_->setImage(std::move(logo));
    navigation->navigationBar().addSubview(logoView_);
}

void HomePageViewController::hideLogoView(bool hide) {
    if (logoView_) {
        logoView_->setHidden(hide);
    }
}

// The logo lies on the navigation bar that every screen of the tab shares.
void HomePageViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    // Also brings the logo back after searchAction or goToScanAction hid it ahead of their push.
    hideLogoView(false);
}

void HomePageViewController::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    hideLogoView(true);
}

}  // namespace vorn
