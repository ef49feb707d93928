#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1Cell.h"

#include <algorithm>

#include "Classes/Screens/Labels.h"
#include "Classes/Screens/PhoneCall.h"
#include "Classes/Screens/PlainText.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::supplydemand {
namespace {

// The row's own layout: the picture at the left, the texts beside it, the call button at the right. The
// button holds its caption under the icon, so a finger on the caption calls as one on the icon does.
const platform::Rect kThumbnailFrame{10, 10, 90, 70};
const platform::Rect kTitleFrame{110, 8, 150, 20};
const platform::Rect kTextFrame{110, 30, 150, 52};
const platform::Rect kCallButtonFrame{265, 20, 50, 55};
const platform::Rect kCallLabelFrame{0, 40, 50, 15};
constexpr double kFrameWidth = 0.5;

}  // namespace

QuonPhoto_Info_Post_TabLayout1Cell::QuonPhoto_Info_Post_TabLayout1Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      thumbnailImageView_(std::make_shared<VornBorderImageView>(kThumbnailFrame)),
      label1_(screens::makeLabel(kTitleFrame, 15, platform::Color::black())),
      label2_(screens::makeLabel(kTextFrame, 12, platform::Color::gray())),
      label3_(screens::makeLabel(kCallLabelFrame, 11, platform::Color::gray())),
      callButton_(std::make_shared<platform::Button>(kCallButtonFrame)) {
    setFrame({0, 0, 320, kRowHeight});
    label3_->setText("拨打电话");
    callButton_->setImage(platform::Image::named("post_call_button.png"));
    callButton_->setContentEdgeInsets({0, 0, kCallLabelFrame.height(), 0});
    callButton_->addSubview(label3_);
    callButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { callPhoneButtonAction(); });
    for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
             thumbnailImageView_, label1_, label2_, callButton_}) {
        contentView().addSubview(part);
    }
}

void QuonPhoto_Info_Post_TabLayout1Cell::setDataInfo(const platform::Dictionary& post) {
    VornBaseTableViewCell::setDataInfo(post);
    setBorderWidth(kFrameWidth);
    setBorderColor(platform::Color::white());
    label1_->setText(platform::stringForKey(post, "title"));

    // A reused row whose post has no text must not keep the text of the post it showed before.
    const platform::Dictionary& description = platform::valueForKey(post, "detailDescription");
    label2_->setText(platform::isBlankValue(description)
                         ? std::string()
                         : screens::plainShareText(platform::stringValue(description)));
    label2_->setContentMode(platform::ContentMode::Top);
    label2_->setNumberOfLines(0);
    label2_->setAdjustsFontSizeToFitWidth(false);
    // Fitted within the text's place in the row, not within its last fitted height, so a reused row
    // can grow again.
    platform::Rect text = label2_->frame();
    text.size.height =
        std::min(label2_->sizeThatFits({text.width(), kTextFrame.height()}).height, kTextFrame.height());
    label2_->setFrame(text);

    thumbnailImageView_->setImage(nullptr);
    thumbnailImageView_->setNetworkImageByLocalFirst(platform::stringForKey(post, "picture1"),
                                                     thumbnailImageView_->frame().size, true);
}

void QuonPhoto_Info_Post_TabLayout1Cell::callPhoneButtonAction() {
    screens::callPhone(platform::valueForKey(dataInfo(), "phone"));
}

}  // namespace vorn::supplydemand
