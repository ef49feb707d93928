// The member centre's page: the background picture with the head picture and nickname, the framed groups
// of rows that open the member's screens, and the logout button.
#include "Classes/Modules/Member/MemberLayout1ViewController.h"
#include "Classes/Modules/Member/MemberLooks.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Modules/Member/VornMemberBaseRegisterViewController.h"
#include "Classes/Screens/DisplayEdition.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

namespace vorn::member {
namespace {

constexpr double kBackgroundHeight = 160;
// Behind the background picture, so that the white nickname reads while the picture loads or when the
// bundle has none.
const platform::Color kBackgroundShade = platform::Color::white(0.4);
// Centred on a 320-point width: 125 + 70 / 2 = 160. It ends at y 100, ten points above the
// nickname.
const platform::Rect kHeadPictureFrame{125, 30, 70, 70};
const platform::Rect kNicknameFrame{0, 110, 320, 20};
// Serves as the side inset of the groups and the logout button and as the vertical gap between the
// blocks.
constexpr double kPageMargin = 10;
constexpr double kPageBottom = 20;
constexpr double kRowHeight = 44;
constexpr double kLogoutHeight = 40;
// Centred in a 44-point row: 15 + 14 / 2 = 22.
const platform::Rect kArrowFrame{270, 15, 14, 14};
// Also centred on 22, and ending at x 260, so it stands clear of the arrow that starts at 270.
const platform::Rect kPhoneTagFrame{240, 12, 20, 20};
constexpr std::int64_t kModeWithoutShop = 1;

// The screens the rows open, besides the member module's own.
constexpr const char* kOrdersScreen = "MicroMallLayout1OrderListViewController";
constexpr const char* kCartScreen = "MicroMallLayout1CartViewController";
constexpr const char* kFavouritesScreen = "MicroMallLayout1MemberStoreViewController";
constexpr const char* kOwnPostsScreen = "QuonforumMyPostLayout1ViewController";
constexpr const char* kCollectedPostsScreen = "QuonforumCollectLayout1ViewController";

using Tag = MemberLayout1ViewController::RowTag;

}  // namespace

// Creates the views once, but the groups, their rows and the logout button all start at y 0.
// layoutGroups() has to run afterwards to stack them and to set the scrollable height.
void MemberLayout1ViewController::buildPage(platform::View& root) {
    scrollView_ = std::make_shared<platform::ScrollView>(root.bounds());
    const double width = root.bounds().width();
    bgImageView_ = std::make_shared<VornScaleImageView>(platform::Rect{0, 0, width, kBackgroundHeight});
    bgImageView_->setBackgroundColor(kBackgroundShade);
    // The picture gets its taps through a separate button with the same frame; the head picture is
    // handled the same way. The tag tells buttonAction() which of the two was touched.
    auto backgroundControl = std::make_shared<platform::Button>(bgImageView_->frame());
    backgroundControl->setTag(kBackgroundTag);
    userImageView_ = std::make_shared<PellixImageView>(kHeadPictureFrame, nullptr);
    auto headControl = std::make_shared<platform::Button>(kHeadPictureFrame);
    headControl->setTag(kHeadPictureTag);
    for (const auto& control : {backgroundControl, headControl}) {
        control->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control& sender) { buttonAction(sender.tag()); });
    }
    nibNameLabel_ = std::make_shared<platform::Label>(kNicknameFrame);
    nibNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    nibNameLabel_->setTextColor(platform::Color::white());
    // The positions matter: layoutGroups() hides the group at index 0 for the mode and the one at
    // index 2 for the forum. Within a group, the order given here is the order from top to bottom.
    infoViews_ = {buildGroup({{kCartTag, "购物车"}, {kOrdersTag, "我的订单"}, {kFavouritesTag, "我的收藏"}}),
                  buildGroup({{kUserInfoTag, "个人信息"}, {kChangePasswordTag, "修改密码"}}),
                  buildGroup({{kOwnPostsTag, "我的帖子"}, {kCollectedPostsTag, "收藏帖子"}}),
                  buildGroup({{kBenefitsTag, "会员权益"}, {kHotlineTag, "客服热线"}})};
    phoneTagImageView_ = std::make_shared<platform::ImageView>(kPhoneTagFrame);
    phoneTagImageView_->setImage(platform::Image::named("phone.png"));
    phoneTagImageView_->setHidden(true);
    // The row is looked up in infoViews_, so the groups must be filled first, and the hotline tag
    // must stay in one of them because the result is used without a null check.
    rowWithTag(kHotlineTag)->addSubview(phoneTagImageView_);
    logoutButton_ = std::make_shared<platform::Button>(
        platform::Rect{kPageMargin, 0, width - 2 * kPageMargin, kLogoutHeight});
    logoutButton_->setTag(kLogoutTag);
    // Logging out goes straight to logoutAction() and does not pass through buttonAction().
    logoutButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { logoutAction(); });
    // Later subviews lie on top. The head picture's button therefore comes after the background's,
    // which covers the same area and would otherwise take its taps.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             bgImageView_, backgroundControl, userImageView_, headControl, nibNameLabel_}) {
        scrollView_->addSubview(part);
    }
    for (const auto& group : infoViews_) {
        scrollView_->addSubview(group);
    }
    scrollView_->addSubview(logoutButton_);
    root.addSubview(scrollView_);
}

// Makes one framed group with a button per pair of tag and title. The height stays 0 and the rows
// lie on each other until layoutGroups() knows which of them are visible.
std::shared_ptr<platform::View> MemberLayout1ViewController::buildGroup(
    std::initializer_list<std::pair<int, const char*>> rows) {
    const double width = 320 - 2 * kPageMargin;
    auto group = std::make_shared<platform::View>(platform::Rect{kPageMargin, 0, width, 0});
    group->setBackgroundColor(platform::Color::white());
    for (const auto& [tag, title] : rows) {
        auto row = std::make_shared<platform::Button>(platform::Rect{0, 0, width, kRowHeight});
        row->setTag(tag);
        row->setTitle(title);
        row->setTitleColor(platform::Color::black());
        row->addTarget(this, platform::ControlEvent::TouchUpInside,
                       [this](platform::Control& sender) { buttonAction(sender.tag()); });
        auto arrow = std::make_shared<platform::ImageView>(kArrowFrame);
        arrow->setImage(screens::bundleImage("more_base_arrow_img.png", "css"));
        row->addSubview(arrow);
        group->addSubview(row);
    }
    frameView(*group, 5, 1);
    return group;
}

// Looks only at the direct children of the groups, so the arrows inside the rows are not
// considered. The pointer is not owning, since the group keeps the row. It is null when no row has
// the tag; callers here dereference it directly, so a tag they ask for must not be dropped from
// buildPage().
platform::Button* MemberLayout1ViewController::rowWithTag(int tag) const {
    for (const auto& group : infoViews_) {
        for (const auto& row : group->subviews()) {
            if (row->tag() == tag) {
                return dynamic_cast<platform::Button*>(row.get());
            }
        }
    }
    return nullptr;
}

// The display-only edition has no shop: only the favourites row stays in the first group. Mode 1 hides
// that group, and a project without a forum the forum's.
void MemberLayout1ViewController::layoutGroups() {
    const bool shop = !screens::isDisplayOnlyEdition();
    rowWithTag(kCartTag)->setHidden(!shop);
    rowWithTag(kOrdersTag)->setHidden(!shop);
    // The mode is optional: without a stored value the first group stays visible.
    const auto mode = VornSessionCenter::defaultCenter().getMemberCenterMode();
    infoViews_[0]->setHidden(mode && *mode == kModeWithoutShop);
    const auto& data = screens::ScreenContext::shared().dataInfo();
    // Missing project data counts as having no forum.
    isHiddenQuonforum_ = !data || data->getQuonforum().empty();
    infoViews_[2]->setHidden(isHiddenQuonforum_);

    // The hidden flags are settled above because the loop reads them. With everything visible the
    // groups start at 170, 312, 410 and 508, the logout button at 606, and the content is 606 + 40
    // + 20 = 666 high. In the display-only edition the first group shrinks from 132 to 44, which
    // moves all below it up by 88.
    double top = kBackgroundHeight + kPageMargin;
    for (const auto& group : infoViews_) {
        double rowTop = 0;
        for (const auto& row : group->subviews()) {
            // A hidden row neither gets a frame nor advances rowTop, so the next visible row
            // closes the gap.
            if (!row->isHidden()) {
                row->setFrame({0, rowTop, row->frame().width(), kRowHeight});
                rowTop += kRowHeight;
            }
        }
        group->setFrame({group->frame().x(), top, group->frame().width(), rowTop});
        // A hidden group is still given a frame but takes no space: the next one starts at the
        // same top.
        if (!group->isHidden()) {
            top += rowTop + kPageMargin;
        }
    }
    logoutButton_->setFrame({logoutButton_->frame().x(), top, logoutButton_->frame().width(), kLogoutHeight});
    scrollView_->setContentSize({scrollView_->frame().width(), top + kLogoutHeight + kPageBottom});
}

// The common target of the rows, the background and the head picture. Shop screens are pushed with
// the controller-info and no title, forum screens with a fixed title and no controller-info, and
// the member module's own go through openMemberScreen(). Screens are named by strings, so the
// compiler does not notice when a class is renamed.
void MemberLayout1ViewController::buttonAction(int tag) {
    switch (tag) {
        case kForgotPasswordTag:
            openMemberScreen(kForgotPasswordScreen);
            break;
        case kRegisterTag:
            openMemberScreen(kRegisterScreen);
            break;
        case kOrdersTag:
            screens::pushScreen(*this, kOrdersScreen, {std::nullopt, controllerInfo(), std::nullopt, {}});
            break;
        case kCartTag:
            screens::pushScreen(*this, kCartScreen, {std::nullopt, controllerInfo(), std::nullopt, {}});
            break;
        case kFavouritesTag:
            screens::pushScreen(*this, kFavouritesScreen, {std::nullopt, controllerInfo(), std::nullopt, {}});
            break;
        case kUserInfoTag:
            openMemberScreen(kUserInfoScreen);
            break;
        case kChangePasswordTag:
            openMemberScreen(kChangePasswordScreen);
            break;
        case kOwnPostsTag:
            screens::pushScreen(*this, kOwnPostsScreen, {std::nullopt, std::nullopt, "我的帖子", {}});
            break;
        case kCollectedPostsTag:
            screens::pushScreen(*this, kCollectedPostsScreen, {std::nullopt, std::nullopt, "收藏帖子", {}});
            break;
        default:
            // The background, head picture, benefits and hotline tags arrive here, as they have no
            // case of their own.
            openOtherRow(tag);
            break;
    }
}

// A member screen gets the centre's own title and controller-info; the registration also reports back.
void MemberLayout1ViewController::openMemberScreen(const char* className) {
    // shared_from_this() requires that a shared_ptr already owns this controller. The delegate is
    // held weakly, so the pushed registration screen does not keep the centre alive.
    const std::weak_ptr<VornMemberBaseRegisterViewControllerDelegate> delegate =
        std::dynamic_pointer_cast<MemberLayout1ViewController>(shared_from_this());
    const auto tellRegistration = [delegate](platform::ViewController& screen) {
        // The same callback is passed for every member screen; the cast gives null for all but the
        // registration, which leaves the others untouched.
        if (auto* registration = dynamic_cast<VornMemberBaseRegisterViewController*>(&screen)) {
            registration->setRegisterDelegate(delegate);
        }
    };
    screens::pushScreen(*this, className, {std::nullopt, controllerInfo(), title(), tellRegistration});
}

}  // namespace vorn::member
