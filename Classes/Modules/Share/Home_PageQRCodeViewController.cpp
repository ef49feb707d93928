/*
 * Stacks three tagged picture frames in a scroll area, fills them from the link reply and closes
 * the gaps left by codes that are not offered. loadView lays out all three at fixed places;
 * viewDidLoad then runs initView, which finds them again by tag. The reply is put on screen only
 * at that point, so setLinkInfo has to come before the view loads.
 */
#include "Classes/Modules/Share/Home_PageQRCodeViewController.h"

#include "Classes/Screens/CategoryBarLook.h"

namespace vorn {
namespace {

constexpr int kCodes = 3;
constexpr double kFrameWidth = 220;
constexpr double kPictureSide = 200;
constexpr double kFrameGap = 12;
// The key tables share the index k with the frame and picture tags, so their order has to stay the
// same.
constexpr std::array<const char*, kCodes> kPictureKeys = {"htmlQRcode", "websiteQRcode", "wechatQRcode"};
// Frame 100 goes with the HTML5 flag; frames 101 and 102 with the flags of the codes they show.
constexpr std::array<const char*, kCodes> kFlagKeys = {"htmlLinkShow", "websiteLinkShow", "wechatLinkShow"};

}  // namespace

void Home_PageQRCodeViewController::loadView() {
    VornBaseViewController::loadView();
    const double width = view()->bounds().width();
    contentScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 0, width, view()->bounds().height()});
    for (int k = 0; k < kCodes; ++k) {
        // Frame tops fall at 12, 236 and 460, each frame 212 high, which leaves the picture 6
        // above and below and 10 at each side.
        auto frame = std::make_shared<platform::View>(platform::Rect{
            (width - kFrameWidth) / 2, kFrameGap + k * kFrameStep, kFrameWidth, kFrameStep - kFrameGap});
        frame->setTag(kFirstFrameTag + k);
        auto picture = std::make_shared<VornImageView>(
            platform::Rect{(kFrameWidth - kPictureSide) / 2, (kFrameStep - kFrameGap - kPictureSide) / 2,
                           kPictureSide, kPictureSide});
        picture->setTag(kFirstPictureTag + k);
        frame->addSubview(picture);
        contentScrollView_->addSubview(frame);
    }
    view()->addSubview(contentScrollView_);
}

void Home_PageQRCodeViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

// Looks at direct subviews only, so it finds the frames but not the pictures inside them. initView
// relies on nullptr for the tags past the last frame, 103 and 104.
platform::View* Home_PageQRCodeViewController::getView(int tag) const {
    for (const auto& subview : contentScrollView_->subviews()) {
        if (subview->tag() == tag) {
            return subview.get();
        }
    }
    return nullptr;
}

void Home_PageQRCodeViewController::initView() {
    platform::Rect area = contentScrollView_->frame();
    area.size.height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    contentScrollView_->setFrame(area);
    std::array<bool, kCodes> offered{};
    int count = 0;
    for (int k = 0; k < kCodes; ++k) {
        platform::View* frame = getView(kFirstFrameTag + k);
        frame->setBorderColor(screens::colorOfText(std::string("#d0d0d0")));
        frame->setBorderWidth(1);
        frame->setCornerRadius(3);
        if (auto* picture = dynamic_cast<VornImageView*>(frame->viewWithTag(kFirstPictureTag + k))) {
            picture->setNetworkImage(
                platform::stringForKey(linkInfo_, kPictureKeys[static_cast<std::size_t>(k)]),
                {.animated = true, .saveToLocal = true});
        }
        offered[static_cast<std::size_t>(k)] =
            platform::integerForKey(linkInfo_, kFlagKeys[static_cast<std::size_t>(k)]) != 0;
        count += offered[static_cast<std::size_t>(k)] ? 1 : 0;
    }
    // Each code not offered hides, and the frames after it move up one place.
    if (count > 0) {
        for (int k = 0; k < kCodes; ++k) {
            if (offered[static_cast<std::size_t>(k)]) {
                continue;
            }
            getView(kFirstFrameTag + k)->setHidden(true);
            platform::View* next = getView(kFirstFrameTag + k + 1);
            // The frame after next moves first, as it needs the place that next is about to leave.
            // With only the third code offered, k = 0 puts frame 102 at 236 and 101 at 12; k = 1
            // then puts 102 at 12, the place hidden frame 101 now holds.
            if (platform::View* afterNext = getView(kFirstFrameTag + k + 2);
                afterNext != nullptr && next != nullptr) {
                afterNext->setFrame(next->frame());
            }
            if (next != nullptr) {
                next->setFrame(getView(kFirstFrameTag + k)->frame());
            }
        }
    }
    // Two offered codes give 448, just where the second frame ends (236 + 212).
    contentScrollView_->setContentSize({area.width(), count * kFrameStep});
}

}  // namespace vorn
