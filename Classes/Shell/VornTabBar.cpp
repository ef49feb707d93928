/*
 * Builds the bar's items and moves the selection between them. The constructor puts the indicator
 * on the first tab before the delegate is known; setDisplay then lays out one item per screen,
 * which needs the tab-bar controller and the tab entries set beforehand. A touch enters at the
 * one-argument tabBarSelected, and once the login gate lets it through, the two-argument form
 * updates the marks, the indicator and the delegate. The item vectors share one index, so position
 * k is the same tab in each of them.
 */
#include "Classes/Shell/VornTabBar.h"

#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Vornia_Foundation/Config/BundleImages.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {
namespace {

constexpr double kScreenWidth = 320;
constexpr double kSelectedWidth = 64;
constexpr double kSelectedHeight = 49;
constexpr double kIconSide = 28;
constexpr double kTitleHeight = 15;
constexpr double kIndicatorSeconds = 0.2;
constexpr std::size_t kMostTabs = 5;

// The static fallback outlives the call, so a reference to it stays valid while there is no data
// info.
const BarParams& barParams() {
    static const BarParams defaults;
    const auto& data = AppDelegate::shared().dataInfo();
    return data ? data->getBarParams() : defaults;
}

// The bar's pictures are decoded for the size they are shown at, whatever size their files have.
platform::ImagePtr pictureAt(const std::optional<std::string>& path, platform::Size shownAt) {
    return path ? platform::decodePictureFile(*path, platform::pixelBoxForPoints(shownAt)) : nullptr;
}

// An empty name and a name without a bundle path both end as a null picture.
platform::ImagePtr iconNamed(const std::string& name, platform::Size shownAt = {kIconSide, kIconSide}) {
    return name.empty() ? nullptr : pictureAt(bundleIconPath(name), shownAt);
}

}  // namespace

VornTabBar::VornTabBar(const platform::Rect& frame, VornTabBarDelegate* delegate) : ScrollView(frame) {
    background_ = std::make_shared<platform::Button>(platform::Rect(0, 0, frame.width(), frame.height()));
    background_->setTag(kBackgroundTag);
    addSubview(background_);
    const BarParams& params = barParams();
    moveButton_ = std::make_shared<platform::ImageView>(
        platform::Rect(0, 3, params.tabBarButtonWidth, params.tabBarHeight - 3));
    moveButton_->setBackgroundColor(platform::Color::white(2.0 / 3));
    moveButton_->setAlpha(0.4);
    moveButton_->setCornerRadius(4);
    moveButton_->setUserInteractionEnabled(false);
    // The indicator is created even when it is not shown, because tabBarSelected reads and sets
    // its frame either way.
    if (params.allowMore) {
        addSubview(moveButton_);
    }
    // The delegate is assigned afterwards, so this first placement does not call back into an
    // owner that is still constructing the bar.
    tabBarSelected(0, false);
    tabBarDelegate_ = delegate;
}

void VornTabBar::setBackgroundImage(platform::ImagePtr image) {
    background_->setBackgroundImage(image, platform::ControlState::Normal);
    background_->setBackgroundImage(std::move(image), platform::ControlState::Highlighted);
    // This undoes the widening done by setLeftPadding, so the padding has to be applied after the
    // picture, as setDisplay does.
    background_->setFrame({0, 0, bounds().width(), bounds().height()});
}

void VornTabBar::setLeftPadding(int padding) {
    background_->setFrame({0, 0, bounds().width() + 2.0 * padding, bounds().height()});
}

void VornTabBar::setDisplay() {
    const BarParams& params = barParams();
    const auto& data = AppDelegate::shared().dataInfo();
    const std::size_t count = tabBarController_ ? tabBarController_->viewControllers().size() : 0;
    // addItem uses the data info without a check of its own, and the tab width is divided by the
    // count, so both are settled here.
    if (!data || count == 0) {
        return;
    }
    const double height = params.tabBarHeight;
    const platform::Rect frame = this->frame();
    // The height is set first because setBackgroundImage sizes the background from the bounds.
    setFrame({frame.x(), frame.y(), frame.width(), height});
    setBackgroundImage(pictureAt(data->getTabBarNormalBackground(), {frame.width(), height}));
    setLeftPadding(static_cast<int>(params.tabBarPaddingLeft));
    const double padding = params.tabBarPaddingLeft;
    // With a padding of 10 and five screens each tab is (320 - 20) / 5 = 60 wide, and tab 2 starts
    // at 10 + 120 = 130.
    const double width = (kScreenWidth - 2 * padding) / static_cast<double>(count);
    if (padding > 0) {
        addPaddingButtons(padding, height);
    }
    const std::vector<IconPair> icons = data->getHomePageMenuIconsWithMore(static_cast<std::int64_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        addItem(i, icons, padding + width * static_cast<double>(i), width, height);
    }
}

void VornTabBar::addPaddingButtons(double padding, double height) {
    const BarParams& params = barParams();
    auto left = std::make_shared<platform::Button>(platform::Rect(0, 0, padding, height));
    left->setBackgroundImage(iconNamed(textOrEmpty(params.leftPaddingBackground), {padding, height}));
    addSubview(left);
    auto right =
        std::make_shared<platform::Button>(platform::Rect(kScreenWidth - padding, 0, padding, height));
    right->setBackgroundImage(iconNamed(textOrEmpty(params.rightPaddingBackground), {padding, height}));
    addSubview(right);
}

void VornTabBar::addItem(std::size_t index, const std::vector<IconPair>& icons, double left, double width,
                         double height) {
    const auto& data = AppDelegate::shared().dataInfo();
    const BarParams& params = barParams();
    const double centre = left + width / 2;

    // Centred on the tab, whatever its width: with four tabs and no padding, tab 0 is 80 wide, its
    // centre is 40 and this starts at 8.
    auto selected = std::make_shared<platform::Button>(
        platform::Rect(centre - kSelectedWidth / 2, 0, kSelectedWidth, kSelectedHeight));
    const platform::ImagePtr selectedPicture =
        pictureAt(data->getTabBarSelectedBackgorund(), {kSelectedWidth, kSelectedHeight});
    selected->setBackgroundImage(selectedPicture, platform::ControlState::Normal);
    selected->setBackgroundImage(selectedPicture, platform::ControlState::Highlighted);
    selected->setUserInteractionEnabled(false);
    selected->setHidden(index != 0);
    addSubview(selected);
    tabSelectedButtons_.push_back(selected);

    auto icon = std::make_shared<platform::Button>(
        platform::Rect(centre - kIconSide / 2, params.tabBarPaddingTop, kIconSide, kIconSide));
    if (index < icons.size() && !icons[index].normal.empty()) {
        const platform::ImagePtr normal = iconNamed(icons[index].normal);
        icon->setBackgroundImage(normal, platform::ControlState::Normal);
        icon->setBackgroundImage(normal, platform::ControlState::Disabled);
        if (!icons[index].selected.empty()) {
            const platform::ImagePtr chosen = iconNamed(icons[index].selected);
            icon->setBackgroundImage(chosen, platform::ControlState::Highlighted);
            // The chosen tab's icon is the disabled one, so Disabled carries the selected picture;
            // if that does not decode, the normal picture set above stays.
            if (chosen) {
                icon->setBackgroundImage(chosen, platform::ControlState::Disabled);
            }
        }
    }
    icon->setEnabled(index != 0);
    addSubview(icon);
    tabButtons_.push_back(icon);

    // Covers the tab's full width and height, so a touch beside the small icon counts too. The tag
    // carries the index: 999 + 2 = 1001 comes back as tab 2.
    auto tap = std::make_shared<platform::Button>(platform::Rect(left, 0, width, height));
    tap->setTag(kFirstTapTag + static_cast<int>(index));
    tap->addTarget(this, platform::ControlEvent::TouchUpInside,
                   [this](platform::Control& sender) { tabBarSelected(sender.tag() - kFirstTapTag); });
    addSubview(tap);
    tapButtons_.push_back(tap);

    auto title =
        std::make_shared<platform::Label>(platform::Rect(left, height - kTitleHeight, width, kTitleHeight));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(platform::Font::boldSystemFont(10));
    title->setBackgroundColor(platform::Color::clear());
    // Titles come from the bar's own entries, which may be fewer than the screens; a tab without
    // an entry gets no title text.
    if (index < tabControllersInfo_.size()) {
        title->setText(platform::stringForKey(tabControllersInfo_[index], "Title"));
    }
    title->setTextColor(screens::colorOfText(data->getTabBarTextColor()));
    addSubview(title);
    tabTitleLabels_.push_back(title);
}

void VornTabBar::tabBarSelected(int index) {
    if (const auto& data = AppDelegate::shared().dataInfo()) {
        const ControllerInfoList entries = data->getHomePageControllers();
        const auto position = static_cast<std::size_t>(index);
        // A refused login returns before anything is posted or marked, so the earlier tab stays
        // selected. An index outside the entries has no controller name to check and skips the
        // gate.
        if (index >= 0 && position < entries.size() &&
            !screens::passLoginGate(platform::stringForKey(entries[position], "Controller"))) {
            return;
        }
    }
    platform::NotificationCenter::defaultCenter().post(screens::kClickTab, index + screens::kClickTabOffset);
    tabBarSelected(index, true);
}

void VornTabBar::tabBarSelected(int index, bool animating) {
    std::size_t marked = tabBarController_ ? tabBarController_->viewControllers().size() : 0;
    if (marked > kMostTabs && barParams().allowMore) {
        marked = kMostTabs;
    }
    // Before setDisplay has run the vectors are empty and nothing is marked, which lets the
    // constructor call this method.
    marked = std::min({marked, tabButtons_.size(), tabSelectedButtons_.size()});
    for (std::size_t k = 0; k < marked; ++k) {
        // An index past the marked range matches no item: all of them are unmarked, yet the
        // delegate is still told.
        const bool chosen = static_cast<int>(k) == index;
        tabButtons_[k]->setEnabled(!chosen);
        tabSelectedButtons_[k]->setHidden(!chosen);
    }
    const platform::Rect indicator = moveButton_->frame();
    // Steps by the indicator's own width, not the tab width of setDisplay: at the default 64,
    // index 2 gives x = 128.
    const platform::Rect target(index * indicator.width(), 3, indicator.width(), indicator.height());
    if (animating) {
        platform::Animation::animate(platform::Duration(kIndicatorSeconds),
                                     [&] { moveButton_->setFrame(target); });
    } else {
        moveButton_->setFrame(target);
    }
    if (tabBarDelegate_ != nullptr) {
        tabBarDelegate_->selectedTabBarButtonAtIndex(index);
    }
}

}  // namespace vorn
