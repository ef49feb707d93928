#include "Classes/Modules/Gallery/Photo_GalleryLayout4ViewController.h"

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {
namespace {

// The screen's own layout: a 44-point bar on top and one below, over the pictures.
constexpr double kBarHeight = 44;
constexpr double kButtonWidth = 75;
constexpr double kStatusBarHeight = 20;  // the content starts under the status bar on this system
constexpr double kBackButtonInset = 5;
constexpr double kBackButtonSize = 32;
constexpr double kHeaderHeight = 60;
// The bottom bar's x positions: as a tab of its own, and pushed (after the back button at 0).
constexpr double kTabPrevious = 26;
constexpr double kTabNext = 126;
constexpr double kTabPlay = 221;
constexpr double kPushedPrevious = 80;
constexpr double kPushedNext = 165;
constexpr double kPushedPlay = 245;

void setX(platform::View& view, double x) {
    platform::Rect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

void enable(platform::Button& button, bool enabled) {
    button.setEnabled(enabled);
    button.setAlpha(enabled ? 1.0 : Photo_GalleryLayout4ViewController::kDisabledAlpha);
}

}  // namespace

Photo_GalleryLayout4ViewController::~Photo_GalleryLayout4ViewController() {
    if (refreshHeaderView_) {
        refreshHeaderView_->setDelegate(nullptr);
    }
    if (photoGalleryDisplayView_) {
        photoGalleryDisplayView_->prepareToClear();
        photoGalleryDisplayView_->clear();
    }
}

void Photo_GalleryLayout4ViewController::loadView() {
    VornPageViewController::loadView();
    const platform::Rect bounds = view()->bounds();
    contentView_ = std::make_shared<platform::View>(bounds);
    containerScrollView_ = std::make_shared<platform::ScrollView>(bounds);
    contentView_->addSubview(containerScrollView_);
    view()->addSubview(contentView_);
    buildBars(bounds.width());
}

void Photo_GalleryLayout4ViewController::buildBars(double width) {
    topMaskView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kBarHeight});
    topImageView_ = std::make_shared<platform::ImageView>(topMaskView_->bounds());
    topTitleLabel_ = std::make_shared<platform::Label>(
        platform::Rect{kBackButtonInset * 2 + kBackButtonSize, 0,
                       width - 2 * (kBackButtonInset * 2 + kBackButtonSize), kBarHeight});
    topTitleLabel_->setTextAlignment(platform::TextAlignment::Center);
    topTitleLabel_->setTextColor(platform::Color::white());
    topMaskView_->addSubview(topImageView_);
    topMaskView_->addSubview(topTitleLabel_);
    view()->addSubview(topMaskView_);

    maskView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kBarHeight});
    maskView_->setBackgroundColor(platform::Color::black().withAlpha(0.6));
    previousButton_ = barButton(kTabPrevious, &Photo_GalleryLayout4ViewController::previousButton);
    nextButton_ = barButton(kTabNext, &Photo_GalleryLayout4ViewController::nextButton);
    playButton_ = barButton(kTabPlay, &Photo_GalleryLayout4ViewController::playButton);
    // The bottom back button goes back like the top one.
    backButton_ = barButton(0, &Photo_GalleryLayout4ViewController::popController);
    view()->addSubview(maskView_);
}

std::shared_ptr<platform::Button> Photo_GalleryLayout4ViewController::barButton(
    double x, void (Photo_GalleryLayout4ViewController::*action)()) {
    auto button = std::make_shared<platform::Button>(platform::Rect{x, 0, kButtonWidth, kBarHeight});
    button->setTitleColor(platform::Color::white());
    button->addTarget(this, platform::ControlEvent::TouchUpInside,
                      [this, action](platform::Control& /*sender*/) { (this->*action)(); });
    maskView_->addSubview(button);
    return button;
}

void Photo_GalleryLayout4ViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    initView();
    initData();
}

void Photo_GalleryLayout4ViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, animated);
    }
}

void Photo_GalleryLayout4ViewController::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, animated);
    }
}

std::string Photo_GalleryLayout4ViewController::tabId() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

void Photo_GalleryLayout4ViewController::initView() {
    const double height = getViewFrameHeight() - getBottomMargin();
    const double width = view()->bounds().width();
    platform::Rect content = contentView_->frame();
    contentView_->setFrame({content.x(), kStatusBarHeight, content.width(), height});
    platform::Rect container = containerScrollView_->frame();
    containerScrollView_->setFrame({container.x(), 0, container.width(), height});
    maskView_->setFrame({0, height - maskView_->frame().height(), width, maskView_->frame().height()});

    const platform::Rect pagerFrame{0, 0, containerScrollView_->frame().width(),
                                    containerScrollView_->frame().height()};
    photoGalleryDisplayView_ = std::make_shared<VornPhotoGalleryDisplayView>(pagerFrame);
    photoGalleryDisplayView_->setPhotoGalleryDisplayViewDelegate(this);
    photoGalleryDisplayView_->setFrame(pagerFrame);
    containerScrollView_->addSubview(photoGalleryDisplayView_);
    view()->bringSubviewToFront(*maskView_);
    view()->bringSubviewToFront(*topMaskView_);

    refreshHeaderView_ =
        std::make_shared<VornRefreshHeaderView>(platform::Rect{0, -kHeaderHeight, width, kHeaderHeight});
    refreshHeaderView_->setDelegate(this);
    refreshHeaderView_->setParentView(containerScrollView_);
    refreshHeaderView_->setHeaderTextColor(platform::Color::white());
    refreshHeaderView_->setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::White);
    containerScrollView_->setContentSize({width, containerScrollView_->frame().height() + 1});

    previousButton_->setTitle(screens::languageText("PREVIOUS_PAGE_STRING"));
    nextButton_->setTitle(screens::languageText("NEXT_PAGE_STRING"));
    backButton_->setTitle(screens::languageText("BACK_STRING"));
    playButton_->setTitle(screens::languageText("PLAY_STRING"), platform::ControlState::Normal);
    playButton_->setTitle(screens::languageText("PAUSE_STRING"), platform::ControlState::Selected);
    refreshBarViewButtonFrame();

    auto topBack = std::make_shared<platform::Button>(
        platform::Rect{kBackButtonInset, kBackButtonInset, kBackButtonSize, kBackButtonSize});
    topBack->setImage(screens::skinImage("back.png"));
    topBack->setShowsTouchWhenHighlighted(true);
    topBack->addTarget(this, platform::ControlEvent::TouchUpInside,
                       [this](platform::Control& /*sender*/) { popController(); });
    topMaskView_->addSubview(topBack);

    noDataView()->setTextColor(platform::Color::white());
    topImageView_->setImage(getNavigationBackground());
    topTitleLabel_->setText(platform::stringForKey(controllerInfo(), "Title"));
}

void Photo_GalleryLayout4ViewController::initData() {
    platform::ProgressHud::shared()->show(screens::languageText("LOADING_STRING"));
    platform::Dictionary params = platform::Dictionary::object();
    if (platform::hasKey(controllerInfo(), "TabId")) {
        params["customizeTabId"] = tabId();
    }
    sendRequest(
        kAction, std::move(params),
        [this](const platform::Dictionary& reply) {
            dataSource_ = platform::Dictionary::array();
            screens::forgetReply(kAction, tabId());
            if (!reply.is_null() && !reply.empty()) {
                const platform::Dictionary pictures =
                    VornJsonParser::abstractSimpleDataFromFirstPicture(reply);
                showPictures(pictures);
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
            const platform::Dictionary pictures =
                dataSource_.empty() ? screens::storedReply(kAction, tabId()) : platform::Dictionary(nullptr);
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

void Photo_GalleryLayout4ViewController::showPictures(const platform::Dictionary& pictures) {
    for (const platform::Dictionary& picture : pictures) {
        dataSource_.push_back(picture);
    }
    photoGalleryDisplayView_->setDataSource(dataSource_);
    photoGalleryDisplayView_->setCurrentShowIndex(0);
}

void Photo_GalleryLayout4ViewController::refreshView() {
    if (dataSource_.empty()) {
        return;
    }
    const platform::Dictionary& picture = dataSource_.at(static_cast<std::size_t>(currentPage()));
    const platform::Dictionary& title = platform::valueForKey(picture, "title");
    const std::string suffix = title.is_string() && !platform::isBlank(title.get<std::string>())
                                   ? platform::format("(%@)", title.get<std::string>())
                                   : std::string();
    topTitleLabel_->setText(platform::format("%d/%d %@", currentPage() + 1, dataSource_.size(), suffix));
}

void Photo_GalleryLayout4ViewController::refreshBarView() {
    const auto count = static_cast<std::int64_t>(dataSource_.size());
    if (count == 0) {
        enable(*previousButton_, false);
        enable(*nextButton_, false);
        enable(*playButton_, false);
    } else {
        enable(*previousButton_, currentPage() > 0);
        enable(*nextButton_, currentPage() < count - 1);
        enable(*playButton_, true);
    }
    refreshBarViewButtonFrame();
}

void Photo_GalleryLayout4ViewController::refreshBarViewButtonFrame() {
    const platform::NavigationController* navigation = navigationController();
    const bool ownTab = navigation == nullptr || navigation->viewControllers().empty() ||
                        navigation->viewControllers().front().get() == this;
    backButton_->setHidden(ownTab);
    setX(*previousButton_, ownTab ? kTabPrevious : kPushedPrevious);
    setX(*nextButton_, ownTab ? kTabNext : kPushedNext);
    setX(*playButton_, ownTab ? kTabPlay : kPushedPlay);
    setX(*backButton_, 0);
}

void Photo_GalleryLayout4ViewController::refreshData() {
    showNoDataView(dataSource_.empty());
    maskView_->setHidden(dataSource_.empty());
    refreshBarView();
}

void Photo_GalleryLayout4ViewController::previousButton() {
    setCurrentPage(std::max<std::int64_t>(currentPage() - 1, 0));
    refreshView();
    refreshBarView();
    photoGalleryDisplayView_->turnTo(currentPage(), true);
}

void Photo_GalleryLayout4ViewController::nextButton() {
    const auto last = std::max<std::int64_t>(static_cast<std::int64_t>(dataSource_.size()) - 1, 0);
    setCurrentPage(std::min(currentPage() + 1, last));
    refreshView();
    refreshBarView();
    photoGalleryDisplayView_->turnTo(currentPage(), true);
}

void Photo_GalleryLayout4ViewController::playButton() {
    photoGalleryDisplayView_->play();
    playButton_->setSelected(!playButton_->isSelected());
    if (playButton_->isSelected()) {
        photoGalleryDisplayView_->play();
    } else {
        photoGalleryDisplayView_->stop();
    }
}

void Photo_GalleryLayout4ViewController::didSelect(VornPhotoGalleryDisplayView& /*view*/,
                                                   std::int64_t index) {
    setCurrentPage(index);
    refreshView();
    refreshBarView();
}

void Photo_GalleryLayout4ViewController::didDisplay(VornPhotoGalleryDisplayView& view, std::int64_t index) {
    didSelect(view, index);
}

void Photo_GalleryLayout4ViewController::didTouch(VornPhotoGalleryDisplayView& /*view*/) {
    const double alpha = maskView_->alpha() == 1 ? 0 : 1;
    platform::Animation::animate(kBarFadeSeconds, [this, alpha] {
        maskView_->setAlpha(alpha);
        topMaskView_->setAlpha(alpha);
    });
}

void Photo_GalleryLayout4ViewController::refreshHeaderViewWillRefreshData(VornRefreshHeaderView& /*header*/) {
    initData();
}

}  // namespace vorn
