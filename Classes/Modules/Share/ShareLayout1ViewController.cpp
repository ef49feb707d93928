/*
 * Builds a scrolling page with a picture, a caption and a strip of buttons, fills it from a server
 * record and passes the chosen share to the share dispatcher. loadView creates the views, and
 * viewDidLoad then runs initView, which places them and sends the request. The reply is kept in
 * dataInfo_, which the picture address, the caption and the button action all read. Caption and
 * strip start hidden and appear once a picture has been delivered, so the visible path is reply,
 * picture, buttons.
 */
#include "Classes/Modules/Share/ShareLayout1ViewController.h"

#include "Classes/Modules/Share/ShareContent.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/SharePicture.h"
#include "Classes/Screens/StoredRecordRequest.h"
#include "Library/RShareKit/RShareAction.h"
#include "Library/RShareKit/ShareConfig.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Screen.h"

namespace vorn {
namespace {

// The page's own layout: the picture, the caption under it and the strip of buttons.
constexpr double kPictureWidth = 280;
constexpr double kPictureHeight = 200;
constexpr double kCaptionHeight = 40;
constexpr double kStripHeight = 60;
// Compared with the height of the screen mode in pixels, not points. The test is strictly greater,
// so a mode exactly 960 high takes the short layout.
constexpr double kTallModePixels = 960;
constexpr double kShortScreenPictureTop = 20;
constexpr double kShortScreenStripGap = 40;
constexpr const char* kSignedOut = "成功注销所有分享授权";
constexpr const char* kLogoutTitle = "注销";

// A text of the reply; the empty text for a missing, null or blank one.
std::string replyText(const platform::Dictionary& reply, std::string_view key) {
    const platform::Dictionary& value = platform::valueForKey(reply, key);
    // The type test comes first, so get_ref is asked of a string alone; a number or an object
    // under the key also gives the empty text.
    return value.is_string() && !platform::isBlank(value.get_ref<const std::string&>())
               ? value.get<std::string>()
               : std::string();
}

}  // namespace

void ShareLayout1ViewController::loadView() {
    VornBaseViewController::loadView();
    const double width = view()->bounds().width();
    contentScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 0, width, view()->bounds().height()});
    // The tops given here are placeholders: layOut sets the vertical places, while the left edges
    // and widths chosen here stay.
    shareImageView_ = std::make_shared<VornImageView>(
        platform::Rect{(width - kPictureWidth) / 2, 0, kPictureWidth, kPictureHeight});
    shareLabel_ = std::make_shared<platform::Label>(platform::Rect{20, 0, width - 40, kCaptionHeight});
    shareLabel_->setNumberOfLines(2);
    shareLabel_->setHidden(true);
    bottomView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kStripHeight});
    bottomView_->setHidden(true);
    const std::vector<sharekit::SharerEntry> services = sharekit::configuredSharers();
    // Six equal slots, five services and the sign-out: on a width of 300 each is 50 wide and the
    // sign-out button starts at 250.
    const double buttonWidth = width / (kServiceButtons + 1);
    for (int i = 0; i <= kServiceButtons; ++i) {
        // Positions 0 to 4 get tags 100 to 104 and the last slot gets 105. A sixth service button
        // would collide with kLogoutTag, so the constants have to change together.
        const int tag = i == kServiceButtons ? kLogoutTag : kFirstServiceTag + i;
        auto button = std::make_shared<platform::Button>(
            platform::Rect{i * buttonWidth, 10, buttonWidth, kStripHeight - 20});
        const auto index = static_cast<std::size_t>(i);
        // The index is tested before the list is read, since fewer than five services may be
        // configured; entries past the fifth get no button.
        button->setTitle(tag == kLogoutTag         ? std::string(kLogoutTitle)
                         : index < services.size() ? services[index].name
                                                   : std::string());
        // A slot without a service is hidden but keeps its place, so the sign-out button stays at
        // the right end however many services there are.
        button->setHidden(tag != kLogoutTag && index >= services.size());
        button->setTag(tag);
        button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
            shareButtonAction(static_cast<platform::Button&>(sender));
        });
        bottomView_->addSubview(button);
        buttons_.push_back(std::move(button));
    }
    contentScrollView_->addSubview(shareImageView_);
    contentScrollView_->addSubview(shareLabel_);
    contentScrollView_->addSubview(bottomView_);
    view()->addSubview(contentScrollView_);
}

void ShareLayout1ViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

// Moves the views vertically and sizes the scroll area. It needs the views of loadView, and the
// caption and content size are worked out last because they depend on where picture and strip
// went.
void ShareLayout1ViewController::layOut() {
    const double top = getTopMargin();
    const double bottom = getBottomMargin();
    const double height = getViewFrameHeight();
    platform::Rect picture = shareImageView_->frame();
    platform::Rect strip = bottomView_->frame();
    if (platform::Screen::main().currentModeSize().height > kTallModePixels) {
        // The strip sits on the bottom edge and the picture is centred in the room above it. With
        // a height of 500 and no margins the strip starts at 440 and the picture at (500 - 200 -
        // 60) * 0.5 = 120.
        strip.origin.y = height - bottom - top - kStripHeight;
        picture.origin.y = (height - bottom - top - kPictureHeight - kStripHeight) * 0.5;
    } else {
        picture.origin.y = kShortScreenPictureTop;
        // Gives 280: the picture takes 20 to 220 and the caption 220 to 260, which leaves 20
        // points free above the strip.
        strip.origin.y = kCaptionHeight + kPictureHeight + kShortScreenStripGap;
    }
    shareImageView_->setFrame(picture);
    bottomView_->setFrame(strip);
    platform::Rect caption = shareLabel_->frame();
    caption.origin.y = picture.y() + kPictureHeight;
    shareLabel_->setFrame(caption);
    platform::Rect area = contentScrollView_->frame();
    area.size.height = height - top - bottom;
    contentScrollView_->setFrame(area);
    // The content ends at the strip's lower edge. In the tall layout that equals the visible
    // height, so there is nothing to scroll; in the short one it is 340.
    contentScrollView_->setContentSize({area.width(), kStripHeight + strip.y()});
}

void ShareLayout1ViewController::initView() {
    layOut();
    noDataView()->setTextColor(platform::Color::white(1.0 / 3));
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    const std::string tabId = platform::stringForKey(controllerInfo(), "TabId");
    // The TabId serves twice, as the request's parameter and as the key of the stored reply.
    screens::requestStoredRecord(*this, kAction, {{"customizeTabId", tabId}}, tabId,
                                 {[this](const platform::Dictionary& reply) {
                                      // Kept before configureShareImage runs, because that method
                                      // and the later button taps read the record from the member
                                      // and not from an argument.
                                      dataInfo_ = reply;
                                      showNoDataView(false);
                                      configureShareImage();
                                  },
                                  [this](bool /*unreachable*/) {
                                      showNoDataView(true);
                                  }});
}

void ShareLayout1ViewController::configureShareImage() {
    const std::string address = replyText(dataInfo_, "prieviewIosUrl");
    // Without a picture address no load starts, so showPicture is not reached and nothing here
    // reveals the caption and the strip.
    if (address.empty()) {
        showNoDataView(true);
        return;
    }
    showNoDataView(false);
    // The callback holds a plain this, which is valid only while the page lives; the weak
    // reference goes along so that the page's lifetime can be checked.
    screens::loadSharePicture(address, weak_from_this(),
                              [this](const platform::ImagePtr& picture) { showPicture(picture); });
}

void ShareLayout1ViewController::showPicture(const platform::ImagePtr& picture) {
    // Kept for shareButtonAction, which sends this picture with the text and tells shareContent
    // whether there is one.
    shareImage_ = picture;
    shareImageView_->setImage(picture);
    shareImageView_->setAlpha(1);
    initShareButton();
}

void ShareLayout1ViewController::initShareButton() {
    shareLabel_->setText(replyText(dataInfo_, "shareText"));
    shareLabel_->setHidden(false);
    bottomView_->setHidden(false);
}

void ShareLayout1ViewController::shareButtonAction(const platform::Button& sender) {
    // This test stands before the sign-out branch too, so without a record even that button does
    // nothing.
    if (!dataInfo_.is_object() || dataInfo_.empty()) {
        return;  // nothing to share before a reply
    }
    if (sender.tag() == kLogoutTag) {
        sharekit::RShareAction::defaultAction().logoutAllAuthorize();
        progressHUD()->showSuccess(kSignedOut);
        return;
    }
    // Turns the tag back into the place in the list of configured sharers, as loadView numbered
    // them: tag 103 is position 3. The dispatcher gets that number, so both sides must use the
    // same order.
    const int position = sender.tag() - kFirstServiceTag;
    const std::string content = shareContent(
        replyText(dataInfo_, "shareText"), replyText(dataInfo_, "iosUrl"), position, shareImage_ != nullptr);
    sharekit::RShareAction::defaultAction().show(
        sharekit::RShareItem::itemWith(platform::stringForKey(controllerInfo(), "Title"), content,
                                       shareImage_, {{"type", "1"}, {"scene", "1"}}),
        this, position);
}

platform::Button* ShareLayout1ViewController::button(int tag) const {
    for (const auto& candidate : buttons_) {
        if (candidate->tag() == tag) {
            // The pointer is borrowed: buttons_ keeps the ownership, so it must not be deleted or
            // kept beyond the page's life.
            return candidate.get();
        }
    }
    return nullptr;
}

}  // namespace vorn
