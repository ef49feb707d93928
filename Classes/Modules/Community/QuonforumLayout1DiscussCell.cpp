/*
 * Turns one sub-reply into coloured markup and shows it in a cell that takes its height from the
 * measured text. A record passes through subReplyMarkup into a new rich-text label, and the
 * label's optimum height plus a padding becomes the cell's height. The more-replies row is the
 * second face of the same cell, and each mode puts the other away. Measuring with getCellHeight
 * really fills the cell, so it also changes what the cell shows.
 */
#include "Classes/Modules/Community/QuonforumLayout1DiscussCell.h"

#include <array>
#include <utility>

#include "Classes/Modules/Community/ForumTexts.h"
#include "Classes/Modules/Community/QuonforumLayout1ListCell.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/PlainText.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {
namespace {

constexpr double kLineLeft = 5;
constexpr double kLineTop = 10;
constexpr double kLineSpacing = 5;
constexpr double kFontSize = 14;
// Equals the 10 above the text (kLineTop) plus 10 below it: a text 17 high gives a cell 37 high.
constexpr double kCellPadding = 20;

}  // namespace

std::string subReplyMarkup(const platform::Dictionary& subReply) {
    // The name comes from forumAuthorName, so a sub-reply without an author still has a name
    // before the colon, the application's own.
    std::string markup = platform::format(
        "<font color=\"#0082C9\">%@:</font> <font color=\"#000000\">%@</font>  <font "
        "color=\"#999999\">%@</font>",
        forumAuthorName(subReply), platform::stringForKey(subReply, "content"),
        forumDate(platform::stringForKey(subReply, "createDate"), "yyyy-MM-dd HH:mm"));
    return screens::decodeCommonEntities(markup);
}

QuonforumLayout1DiscussCell::QuonforumLayout1DiscussCell(double width)
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      loadMoreView_(std::make_shared<platform::View>(platform::Rect{0, 0, width, kMoreRowHeight})),
      moreLabel_(std::make_shared<platform::Label>(platform::Rect{0, 0, width, kMoreRowHeight})) {
    // The width given here also decides where the text wraps: setDataInfo reads it back from the
    // frame and takes 5 off each side, so 250 leaves 240.
    setFrame({0, 0, width, kMoreRowHeight});
    setBackgroundColor(platform::Color::clear());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    moreLabel_->setFont(platform::Font::systemFont(13));
    moreLabel_->setTextColor(screens::colorOfText("#0082c9"));
    moreLabel_->setTextAlignment(platform::TextAlignment::Center);
    loadMoreView_->addSubview(moreLabel_);
    loadMoreView_->setHidden(true);
    contentView().addSubview(loadMoreView_);
}

void QuonforumLayout1DiscussCell::setDataInfo(const platform::Dictionary& subReply) {
    // Returns before the more-replies row is hidden, so an empty record leaves the cell in its
    // present mode and height. On a new cell getCellHeight then gives 30.
    if (!subReply.is_object() || subReply.empty()) {
        return;
    }
    VornBaseTableViewCell::setDataInfo(subReply);
    loadMoreView_->setHidden(true);
    // The old label must leave the view first, or its text would stay under the new one.
    if (contentLabel_) {
        contentLabel_->removeFromSuperview();
    }
    const double width = frame().width();
    contentLabel_ = std::make_shared<platform::RichTextLabel>(
        platform::Rect{kLineLeft, kLineTop, width - 2 * kLineLeft, 0});
    contentLabel_->setBackgroundColor(platform::Color::clear());
    contentLabel_->setTextColor(platform::Color::black());
    contentLabel_->setFont(platform::Font::systemFont(kFontSize));
    contentLabel_->setLineSpacing(kLineSpacing);
    contentLabel_->setParagraphReplacement("");
    contentLabel_->setText(subReplyMarkup(subReply));
    // Measured only now, because the height depends on the width, font, line spacing and text set
    // above. The label starts with height 0.
    screens::setHeight(*contentLabel_, contentLabel_->optimumSize().height);
    contentView().addSubview(contentLabel_);
    screens::setHeight(*this, contentLabel_->frame().height() + kCellPadding);
}

double QuonforumLayout1DiscussCell::getCellHeight(const platform::Dictionary& subReply) {
    setDataInfo(subReply);
    return frame().height();
}

void QuonforumLayout1DiscussCell::showMoreRow(std::int64_t hidden) {
    if (contentLabel_) {
        contentLabel_->removeFromSuperview();
        // After this contentLabel() gives null until the next record that is not empty.
        contentLabel_.reset();
    }
    moreLabel_->setText(platform::format("还有%d条回复...", hidden));
    loadMoreView_->setHidden(false);
    screens::setHeight(*this, loadMoreView_->frame().height());
}

}  // namespace vorn::community
