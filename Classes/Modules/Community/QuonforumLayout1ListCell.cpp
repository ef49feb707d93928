/*
 * Builds a forum topic's row from fixed frames 320 wide and refills it for each topic given to
 * setDataInfo. Most parts keep their frames; the date and the title are placed again on each fill,
 * because the date's width follows its text and the title makes room for the pinned mark. The two
 * author helpers decide whether a record has an author and which name stands for it, and the
 * sub-reply cell takes its names from the same place. Since a cell can be filled more than once,
 * setDataInfo sets both outcomes of each choice, so nothing of the previous topic remains.
 */
#include "Classes/Modules/Community/QuonforumLayout1ListCell.h"

#include "Classes/Modules/Community/ForumRowParts.h"
#include "Classes/Modules/Community/ForumTexts.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {
namespace {

// The row's own layout: the author's picture at the left; the pinned mark, the title and the text
// beside it; the author, the counts under their caption and the date on the bottom line.
constexpr double kRowWidth = 320;
const platform::Rect kIconFrame{8, 10, 40, 40};
const platform::Rect kTopFrame{64, 10, 30, 18};
// Only a starting frame: setDataInfo computes the left edge and the width anew for each topic.
const platform::Rect kTitleFrame{100, 10, 214, 18};
const platform::Rect kContentFrame{64, 34, 248, 32};
const platform::Rect kNameFrame{8, 74, 78, 16};
const platform::Rect kCountFrame{88, 74, 34, 16};
const platform::Rect kReadImageFrame{124, 76, 12, 12};
const platform::Rect kReadFrame{138, 74, 40, 16};
const platform::Rect kReplyImageFrame{180, 76, 12, 12};
const platform::Rect kReplyFrame{194, 74, 40, 16};
// The left edge and width hold only until the first fill, which fits the width to the text and
// aligns the right edge.
const platform::Rect kDateFrame{236, 74, 76, 16};
// The two separators lie directly under each other at 98 and 99, so they end exactly at the row
// height of 100.
const platform::Rect kLine1Frame{0, 98, kRowWidth, 1};
const platform::Rect kLine2Frame{0, 99, kRowWidth, 1};
constexpr double kRightInset = 8;

}  // namespace

bool hasForumAuthor(const platform::Dictionary& record) {
    const platform::Dictionary& member = platform::valueForKey(record, "member");
    // The type is tested as well as the emptiness, since a text or a list could be non-empty and
    // still hold no "surname".
    return member.is_object() && !member.empty();
}

std::string forumAuthorName(const platform::Dictionary& record) {
    // Uses the same test as the picture in setDataInfo, so the application's name and the
    // anonymous icon appear together.
    return hasForumAuthor(record) ? platform::stringForKey(platform::valueForKey(record, "member"), "surname")
                                  : platform::Bundle::mainBundle().infoString("CFBundleDisplayName");
}

QuonforumLayout1ListCell::QuonforumLayout1ListCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      imageIcon_(std::make_shared<VornImageView>(kIconFrame)),
      titileLabel_(screens::makeLabel(kTitleFrame, 15, platform::Color::black())),
      mcontentLabel_(screens::makeLabel(kContentFrame, 12, screens::colorOfText("#999999"))),
      countLabel_(makeCountCaption(kCountFrame)),
      topLable_(makePinnedMark(kTopFrame)),
      usernamelable_(screens::makeLabel(kNameFrame, 12, screens::colorOfText("#808080"))),
      datalable_(screens::makeLabel(kDateFrame, 11, screens::colorOfText("#999999"))),
      readtimesimage_(makeCountPicture(kReadImageFrame, "readitmes_bg.png")),
      readtimeslable_(screens::makeLabel(kReadFrame, 11, screens::colorOfText("#999999"))),
      replytimesimage_(makeCountPicture(kReplyImageFrame, "reply_counts.png")),
      replytimeslable_(screens::makeLabel(kReplyFrame, 11, screens::colorOfText("#999999"))),
      lineLabel1_(makeSeparator(kLine1Frame, "#d1d1d1")),
      line2Label_(makeSeparator(kLine2Frame, "#f1f1f1")) {
    // The frame is fixed here and setDataInfo does not change its height, so a long text has to
    // fit the two lines allowed below.
    setFrame({0, 0, kRowWidth, kRowHeight});
    mcontentLabel_->setNumberOfLines(2);
    for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
             imageIcon_, topLable_, titileLabel_, mcontentLabel_, usernamelable_, countLabel_,
             readtimesimage_, readtimeslable_, replytimesimage_, replytimeslable_, datalable_, lineLabel1_,
             line2Label_}) {
        contentView().addSubview(part);
    }
}

void QuonforumLayout1ListCell::setDataInfo(const platform::Dictionary& topic) {
    VornBaseTableViewCell::setDataInfo(topic);
    titileLabel_->setText(platform::stringForKey(topic, "title"));
    mcontentLabel_->setText(forumPlainContent(topic));

    usernamelable_->setText(forumAuthorName(topic));
    if (hasForumAuthor(topic)) {
        // Cleared first, so an author without a picture, or one whose picture is still loading,
        // does not appear with the previous topic's picture.
        imageIcon_->setImage(nullptr);
        const platform::Dictionary& picture =
            platform::valueForKey(platform::valueForKey(topic, "member"), "headPortrait");
        if (!platform::isBlankValue(picture)) {
            imageIcon_->setNetworkImage(platform::stringValue(picture), {.saveToLocal = true});
        }
    } else {
        imageIcon_->setImage(platform::Image::named(kAnonymousIcon));
    }

    readtimeslable_->setText(forumCountText(platform::valueForKey(topic, "readingTimes")));
    replytimeslable_->setText(forumCountText(platform::valueForKey(topic, "replyCount")));

    datalable_->setText(platform::stringForKey(topic, "createDate"));
    datalable_->setNumberOfLines(0);
    screens::fitWidthToText(*datalable_);
    platform::Rect date = datalable_->frame();
    // Keeps the date's right edge at 312 whatever its width: a date 60 wide starts at 320 - 8 - 60
    // = 252.
    date.origin.x = kRowWidth - kRightInset - date.width();
    datalable_->setFrame(date);

    const bool pinned = platform::boolForKey(topic, "top");
    topLable_->setHidden(!pinned);
    platform::Rect title = titileLabel_->frame();
    // Comes to 320 - 8 - 40 - 16 = 256. A pinned title then starts at 64 + 30 + 6 = 100 and is 220
    // wide; any other starts at 64, where the mark would be, and is 249 wide.
    const double besideIcon = kRowWidth - kRightInset - kIconFrame.width() - 16;
    title.origin.x = pinned ? kTopFrame.x() + kTopFrame.width() + 6 : kTopFrame.x();
    title.size.width = pinned ? besideIcon - kTopFrame.width() - 6 : besideIcon - 7;
    titileLabel_->setFrame(title);
}

}  // namespace vorn::community
