/*
 * Keeps a list of pictures, a current page number and a pager view in step. loadView builds the
 * bars and containers, setUpPager puts the pager into them and showPictures fills it; they must
 * run in that order, since each uses views made by the one before. Page changes then run in two
 * directions: the bar buttons set the page and turn the pager, while the pager reports its own
 * moves through didSelect and didDisplay. Both directions refresh the counter and the buttons from
 * the same page number.
 */
#include "Classes/Screens/PicturePagerScreen.h"

#include <algorithm>

#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::screens {
namespace {

// The bars' own layout: 44 points each, over the pictures.
constexpr double kBarHeight = 44;
constexpr double kButtonWidth = 75;
constexpr double kTitleInset = 42;
// The bottom bar's x positions: as a tab of its own, and pushed (after the back button at 0).
constexpr double kTabPrevious = 26;
// With 75-point buttons the tab layout covers 26 to 101, 126 to 201 and 221 to 296.
constexpr double kTabNext = 126;
constexpr double kTabPlay = 221;
// Moved to leave 0 to 75 free for the back button; play then ends at 245 + 75 = 320.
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
    button.setAlpha(enabled ? 1.0 : PicturePagerScreen::kDisabledAlpha);
}

}  // namespace

PicturePagerScreen::~PicturePagerScreen() {
    // The pager exists only once setUpPager has run, so a screen that goes before that has nothing
    // to clear.
    if (photoGalleryDisplayView_) {
        photoGalleryDisplayView_->prepareToClear();
        photoGalleryDisplayView_->clear();
    }
}

void PicturePagerScreen::loadView() {
    VornPageViewController::loadView();
    const platform::Rect bounds = view()->bounds();
    const double width = bounds.width();
    contentView_ = std::make_shared<platform::View>(bounds);
    containerScrollView_ = std::make_shared<platform::ScrollView>(bounds);
    contentView_->addSubview(containerScrollView_);
    view()->addSubview(contentView_);

    topMaskView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kBarHeight});
    topImageView_ = std::make_shared<platform::ImageView>(topMaskView_->bounds());
    // The inset is taken off both sides to keep the title centred: a 320-point view leaves 320 -
    // 84 = 236 points.
    topTitleLabel_ = std::make_shared<platform::Label>(
        platform::Rect{kTitleInset, 0, width - 2 * kTitleInset, kBarHeight});
    topTitleLabel_->setTextAlignment(platform::TextAlignment::Center);
    topTitleLabel_->setTextColor(platform::Color::white());
    topMaskView_->addSubview(topImageView_);
    topMaskView_->addSubview(topTitleLabel_);
    view()->addSubview(topMaskView_);

    maskView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kBarHeight});
    maskView_->setBackgroundColor(platform::Color::black().withAlpha(0.6));
    // barButton adds its button to maskView_, so the bar has to be made before the four buttons.
    previousButton_ = barButton(kTabPrevious, &PicturePagerScreen::previousButton);
    nextButton_ = barButton(kTabNext, &PicturePagerScreen::nextButton);
    playButton_ = barButton(kTabPlay, &PicturePagerScreen::playButton);
    backButton_ = barButton(0, &PicturePagerScreen::popController);
    view()->addSubview(maskView_);
}

std::shared_ptr<platform::Button> PicturePagerScreen::barButton(double x,
                                                                void (PicturePagerScreen::*action)()) {
    auto button = std::make_shared<platform::Button>(platform::Rect{x, 0, kButtonWidth, kBarHeight});
    button->setTitleColor(platform::Color::white());
    // The member function pointer is kept in the handler and called on this screen, so one helper
    // serves buttons with different actions.
    button->addTarget(this, platform::ControlEvent::TouchUpInside,
                      [this, action](platform::Control& /*sender*/) { (this->*action)(); });
    maskView_->addSubview(button);
    return button;
}

void PicturePagerScreen::setUpPager(double top, double height) {
    const double width = view()->bounds().width();
    contentView_->setFrame({contentView_->frame().x(), top, contentView_->frame().width(), height});
    containerScrollView_->setFrame(
        {containerScrollView_->frame().x(), 0, containerScrollView_->frame().width(), height});
    maskView_->setFrame({0, height - maskView_->frame().height(), width, maskView_->frame().height()});

    const platform::Rect pagerFrame{0, 0, containerScrollView_->frame().width(), height};
    photoGalleryDisplayView_ = std::make_shared<VornPhotoGalleryDisplayView>(pagerFrame);
    photoGalleryDisplayView_->setPhotoGalleryDisplayViewDelegate(this);
    containerScrollView_->addSubview(photoGalleryDisplayView_);
    // Keeps both bars above anything added to the view since loadView, or it could cover them and
    // take their taps.
    view()->bringSubviewToFront(*maskView_);
    view()->bringSubviewToFront(*topMaskView_);

    previousButton_->setTitle(languageText("PREVIOUS_PAGE_STRING"));
    nextButton_->setTitle(languageText("NEXT_PAGE_STRING"));
    backButton_->setTitle(languageText("BACK_STRING"));
    // Both titles are set once; switching the button's selected state is then enough to swap play
    // for pause.
    playButton_->setTitle(languageText("PLAY_STRING"), platform::ControlState::Normal);
    playButton_->setTitle(languageText("PAUSE_STRING"), platform::ControlState::Selected);
    noDataView()->setTextColor(platform::Color::white());
    refreshBarViewButtonFrame();
}

void PicturePagerScreen::showPictures(const platform::Dictionary& pictures) {
    for (const platform::Dictionary& picture : pictures) {
        dataSource_.push_back(picture);
    }
    // The pager gets the whole list, earlier pictures included, before an index into it is chosen.
    photoGalleryDisplayView_->setDataSource(dataSource_);
    photoGalleryDisplayView_->setCurrentShowIndex(0);
}

void PicturePagerScreen::refreshView() {
    // An empty list returns here too, since page 0 >= 0, and leaves the title label as it was.
    if (currentPage() < 0 || currentPage() >= static_cast<std::int64_t>(dataSource_.size())) {
        return;
    }
    const platform::Dictionary& picture = dataSource_.at(static_cast<std::size_t>(currentPage()));
    // A title that is missing, blank or not a string gives an empty suffix. Page 2 of 12 pictures
    // titled "Garden" reads "3/12 (Garden)", as pages count from 0 and the counter from 1.
    const platform::Dictionary& title = platform::valueForKey(picture, "title");
    const std::string suffix = title.is_string() && !platform::isBlank(title.get<std::string>())
                                   ? platform::format("(%@)", title.get<std::string>())
                                   : std::string();
    topTitleLabel_->setText(platform::format("%d/%d %@", currentPage() + 1, dataSource_.size(), suffix));
}

void PicturePagerScreen::refreshBarView() {
    const auto count = static_cast<std::int64_t>(dataSource_.size());
    enable(*previousButton_, count > 0 && currentPage() > 0);
    // With 5 pictures, page 4 is the last and 4 < 4 turns next off. A single picture turns off
    // both previous and next but leaves play on.
    enable(*nextButton_, count > 0 && currentPage() < count - 1);
    enable(*playButton_, count > 0);
    refreshBarViewButtonFrame();
}

void PicturePagerScreen::refreshBarViewButtonFrame() {
    const platform::NavigationController* navigation = navigationController();
    // Without a navigation controller, or as the first screen of one, there is nothing to go back
    // to: the back button is hidden and the others take the tab positions.
    const bool ownTab = navigation == nullptr || navigation->viewControllers().empty() ||
                        navigation->viewControllers().front().get() == this;
    backButton_->setHidden(ownTab);
    setX(*previousButton_, ownTab ? kTabPrevious : kPushedPrevious);
    setX(*nextButton_, ownTab ? kTabNext : kPushedNext);
    setX(*playButton_, ownTab ? kTabPlay : kPushedPlay);
    setX(*backButton_, 0);
}

void PicturePagerScreen::refreshData() {
    showNoDataView(dataSource_.empty());
    maskView_->setHidden(dataSource_.empty());
    refreshBarView();
}

void PicturePagerScreen::previousButton() {
    setCurrentPage(std::max<std::int64_t>(currentPage() - 1, 0));
    refreshView();
    refreshBarView();
    photoGalleryDisplayView_->turnTo(currentPage(), true);
}

void PicturePagerScreen::nextButton() {
    // The size is made signed before 1 is taken off, so an empty list gives -1, raised to 0,
    // rather than a huge unsigned number. On the last of 5 pictures, min(5, 4) stays at 4.
    const auto last = std::max<std::int64_t>(static_cast<std::int64_t>(dataSource_.size()) - 1, 0);
    setCurrentPage(std::min(currentPage() + 1, last));
    refreshView();
    refreshBarView();
    photoGalleryDisplayView_->turnTo(currentPage(), true);
}

void PicturePagerScreen::playButton() {
    photoGalleryDisplayView_->play();
    playButton_->setSelected(!playButton_->isSelected());
    if (playButton_->isSelected()) {
        photoGalleryDisplayView_->play();
    } else {
        photoGalleryDisplayView_->stop();
    }
}

void PicturePagerScreen::didSelect(VornPhotoGalleryDisplayView& /*view*/, std::int64_t index) {
    // The pager has already moved by itself, so only the page number, the counter and the buttons
    // follow; it is not turned again from here.
    setCurrentPage(index);
    refreshView();
    refreshBarView();
}

void PicturePagerScreen::didDisplay(VornPhotoGalleryDisplayView& view, std::int64_t index) {
    didSelect(view, index);
}

void PicturePagerScreen::didTouch(VornPhotoGalleryDisplayView& /*view*/) {
    // The bottom bar's alpha decides for both bars, which keeps them from getting out of step.
    // Exactly 1 fades them out; any other value brings them back.
    const double alpha = maskView_->alpha() == 1 ? 0 : 1;
    platform::Animation::animate(kBarFadeSeconds, [this, alpha] {
        maskView_->setAlpha(alpha);
        topMaskView_->setAlpha(alpha);
    });
}

}  // namespace vorn::screens
