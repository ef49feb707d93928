/*
 * Draws one forum section as a row with a picture, a name, two counts and a double separator line.
 * The constructor places every part at a fixed frame for a row 320 wide. setDataInfo then fills in
 * the record and moves the second count to follow the first, whose width depends on its digits.
 */
#include "Classes/Modules/Community/QuonforumLayout1Cell.h"

#include "Classes/Modules/Community/ForumRowParts.h"
#include "Classes/Modules/Community/ForumTexts.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {
namespace {

// The row's own layout: the picture at the left, the name and the counts beside it, two lines below.
const platform::Rect kIconFrame{10, 9, 60, 60};
// Starts at 80, which is the picture's right edge at 70 plus a gap of 10.
const platform::Rect kTitleFrame{80, 12, 230, 22};
const platform::Rect kThemeFrame{80, 44, 60, 18};
// The left edge of 160 holds only until setDataInfo places the label after the topic count.
const platform::Rect kCountFrame{160, 44, 60, 18};
const platform::Rect kLine1Frame{0, 76, 320, 1};
// Directly under the first line, the darker one, so the two read as one edge.
const platform::Rect kLine2Frame{0, 77, 320, 1};
constexpr double kCountGap = 20;

}  // namespace

QuonforumLayout1Cell::QuonforumLayout1Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      imageIcon_(std::make_shared<VornImageView>(kIconFrame)),
      titileLabel_(screens::makeLabel(kTitleFrame, 16, platform::Color::black())),
      themeLabel_(screens::makeLabel(kThemeFrame, 13, screens::colorOfText("#808080"))),
      countLabel_(screens::makeLabel(kCountFrame, 13, screens::colorOfText("#808080"))),
      lineLabel1_(makeSeparator(kLine1Frame, "#d1d1d1")),
      line2Label_(makeSeparator(kLine2Frame, "#f1f1f1")) {
    setFrame({0, 0, 320, kRowHeight});
    imageIcon_->setImage(platform::Image::named("forum_section.png"));
    // The list's type is spelled out because the parts are pointers to different view classes,
    // from which no common type would be deduced.
    for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
             imageIcon_, titileLabel_, themeLabel_, countLabel_, lineLabel1_, line2Label_}) {
        contentView().addSubview(part);
    }
}

void QuonforumLayout1Cell::setDataInfo(const platform::Dictionary& section) {
    VornBaseTableViewCell::setDataInfo(section);
    titileLabel_->setText(platform::stringForKey(section, "sectionName"));
    // A missing or unusable count leaves just the caption "主题:" with nothing after it.
    themeLabel_->setText("主题:" + forumCountText(platform::valueForKey(section, "topicCount")));
    countLabel_->setText("帖子:" + forumCountText(platform::valueForKey(section, "replyCount")));
    for (const auto& count : {themeLabel_, countLabel_}) {
        count->setNumberOfLines(0);
        screens::fitWidthToText(*count);
    }
    // Must follow the fitting above, since it builds on the first label's new width: fitted to 50
    // it ends at 130, and the second label starts at 150.
    screens::placeRightOf(*countLabel_, *themeLabel_, kCountGap);
    // With a blank "pic" no download is started.
    if (const platform::Dictionary& picture = platform::valueForKey(section, "pic");
        !platform::isBlankValue(picture)) {
        imageIcon_->setNetworkImage(platform::stringValue(picture), {.saveToLocal = true});
    }
}

}  // namespace vorn::community
