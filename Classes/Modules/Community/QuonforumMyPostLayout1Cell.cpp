/*
 * Draws one topic row: an optional pinned mark, title, text, read and reply counts, and the day.
 * The constructor creates the parts at fixed frames and adds them to the content view. Each
 * setDataInfo then fills in the texts and moves the parts whose place depends on the data. The
 * frame constants therefore serve both as the first layout and as the reference for the later one.
 */
#include "Classes/Modules/Community/QuonforumMyPostLayout1Cell.h"

#include "Classes/Modules/Community/ForumRowParts.h"
#include "Classes/Modules/Community/ForumTexts.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {
namespace {

// The row's own layout: the pinned mark and the title on the first line, the text under them, the
// counts after their caption and the day on the last line.
constexpr double kRowWidth = 320;
const platform::Rect kTopFrame{8, 8, 30, 18};
// Starts 3 after the pinned mark (8 + 30 + 3 = 41) and ends at 312, which leaves 8 free on the
// right.
const platform::Rect kTitleFrame{41, 8, 271, 18};
const platform::Rect kContentFrame{8, 30, 304, 18};
const platform::Rect kCountFrame{8, 54, 24, 16};
const platform::Rect kReadImageFrame{36, 56, 12, 12};
const platform::Rect kReadFrame{53, 54, 40, 16};
const platform::Rect kReplyImageFrame{95, 56, 12, 12};
const platform::Rect kReplyFrame{110, 54, 40, 16};
const platform::Rect kDateFrame{236, 54, 76, 16};
constexpr double kRightInset = 8;

}  // namespace

// The two separators fill the last two units of the row's height, the darker one above the
// lighter.
QuonforumMyPostLayout1Cell::QuonforumMyPostLayout1Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      titileLabel_(screens::makeLabel(kTitleFrame, 15, platform::Color::black())),
      mcontentLabel_(screens::makeLabel(kContentFrame, 12, screens::colorOfText("#999999"))),
      countLabel_(makeCountCaption(kCountFrame)),
      topLable_(makePinnedMark(kTopFrame)),
      datalable_(screens::makeLabel(kDateFrame, 11, screens::colorOfText("#808080"))),
      readtimesimage_(makeCountPicture(kReadImageFrame, "readitmes_bg.png")),
      readtimeslable_(screens::makeLabel(kReadFrame, 11, screens::colorOfText("#808080"))),
      replytimesimage_(makeCountPicture(kReplyImageFrame, "reply_counts.png")),
      replytimeslable_(screens::makeLabel(kReplyFrame, 11, screens::colorOfText("#808080"))),
      lineLabel1_(makeSeparator({0, kRowHeight - 2, kRowWidth, 1}, "#d1d1d1")),
      line2Label_(makeSeparator({0, kRowHeight - 1, kRowWidth, 1}, "#f1f1f1")) {
    setFrame({0, 0, kRowWidth, kRowHeight});
    for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
             topLable_, titileLabel_, mcontentLabel_, countLabel_, readtimesimage_, readtimeslable_,
             replytimesimage_, replytimeslable_, datalable_, lineLabel1_, line2Label_}) {
        contentView().addSubview(part);
    }
}

// A reused cell still has the frames and visibility of its previous topic, so both the pinned and
// the unpinned case are set in full here.
void QuonforumMyPostLayout1Cell::setDataInfo(const platform::Dictionary& topic) {
    VornBaseTableViewCell::setDataInfo(topic);
    titileLabel_->setText(platform::stringForKey(topic, "title"));
    mcontentLabel_->setText(forumPlainContent(topic));

    readtimeslable_->setText(forumCountText(platform::valueForKey(topic, "readingTimes")));
    readtimeslable_->setNumberOfLines(0);
    // The last line is laid out from left to right, and each step needs the width before it. A
    // read count 20 wide ends at 53 + 20 = 73, so the reply picture moves to 103 and its count to
    // 103 + 12 + 3 = 118. Placing the reply parts before this fit would use the old width.
    screens::fitWidthToText(*readtimeslable_);
    screens::placeRightOf(*readtimeslable_, *readtimesimage_, 5);
    screens::setTop(*readtimeslable_, kReadFrame.y());
    screens::placeRightOf(*replytimesimage_, *readtimeslable_, 30);
    screens::setTop(*replytimesimage_, kReplyImageFrame.y());
    replytimeslable_->setText(forumCountText(platform::valueForKey(topic, "replyCount")));
    screens::fitWidthToText(*replytimeslable_);
    screens::placeRightOf(*replytimeslable_, *replytimesimage_, 3);
    screens::setTop(*replytimeslable_, kReplyFrame.y());

    datalable_->setText(forumDate(platform::stringForKey(topic, "createDate"), "yyyy-MM-dd"));
    screens::fitWidthToText(*datalable_);
    platform::Rect date = datalable_->frame();
    // Fitting changes the width, so the left edge is worked out again to keep the right edge at
    // 312: a date 50 wide starts at 320 - 8 - 50 = 262.
    date.origin.x = kRowWidth - kRightInset - date.width();
    datalable_->setFrame(date);

    const bool pinned = platform::boolForKey(topic, "top");
    topLable_->setHidden(!pinned);
    platform::Rect title = titileLabel_->frame();
    // Without the mark the title takes over its place, at 8 with a width of 304; with it, the
    // title starts at 41 and is 320 - 16 - 30 - 3 = 271 wide. Both end at 312.
    title.origin.x = pinned ? kTitleFrame.x() : kTopFrame.x();
    title.size.width = pinned ? kRowWidth - 16 - kTopFrame.width() - 3 : kRowWidth - 16;
    titileLabel_->setFrame(title);
}

}  // namespace vorn::community
