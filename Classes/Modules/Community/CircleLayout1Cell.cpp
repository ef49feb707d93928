/*
 * Builds and fills one list row, 320 points wide, for a post, a comment or the load-more row. The
 * views are made once in the constructor; setDataInfo then writes the record's texts, picks the
 * portrait, stacks the parts from top to bottom by measured height, and last applies the load-more
 * state. The flags given by the setters are read only during setDataInfo, so a caller sets them
 * first and calls it again after a change. Taps on the portrait and the picture go to the delegate
 * together with the cell's tag.
 */
#include "Classes/Modules/Community/CircleLayout1Cell.h"

#include <algorithm>

#include "Classes/Modules/Community/CircleDistance.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {
namespace {

// The row's own layout: the portrait at the left; the name, the action word and the commented title on
// the first line beside it; the text, the picture and the bottom bar (date, distance and place, comment
// count) below them; the separator under the panel. The load-more row covers the whole cell.
const platform::Rect kPortraitFrame{10, 10, 45, 45};
// The widths of 0 are filled in by layOut from the texts. So are the left edges of 0 in the next
// two frames, as each part stands to the right of the one before it.
const platform::Rect kNameFrame{65, 10, 0, 20};
const platform::Rect kWordFrame{0, 10, 0, 20};
const platform::Rect kTagFrame{0, 10, 0, 20};
const platform::Rect kContentFrame{65, 35, 245, 0};
const platform::Rect kPhotoFrame{65, 0, 110, 110};
// The four frames after this one are in the bar's own coordinates, not the cell's. They end where
// the bar ends: the icon spans 205 to 219 and the count 221 to 245.
const platform::Rect kBottomFrame{65, 0, 245, 20};
const platform::Rect kTimeFrame{0, 0, 45, 20};
const platform::Rect kAddressFrame{48, 0, 150, 20};
const platform::Rect kDiscussIconFrame{205, 3, 14, 14};
const platform::Rect kDiscussCountFrame{221, 0, 24, 20};
const platform::Rect kMoreFrame{0, 0, CircleLayout1Cell::kWidth, 50};
constexpr double kContentWidth = 245;
// In a comment list the text ends at 65 + 220 = 285 instead of 310, inside the 300 points of the
// detail screen's box. CircleLayout1DetailViewController measures its row heights with the same
// 220, so the two numbers have to change together.
constexpr double kCommentContentWidth = 220;
constexpr double kPortraitBorder = 2;
constexpr double kWordGap = 5;
constexpr double kPictureGap = 3;
constexpr double kCommentTagInset = 25;
constexpr double kMoreLabelX = 109;
// Label and spinner both move 10 to the left in a comment list: its box is 300 wide, so its middle
// lies at 150 instead of 160, and the pair keeps its distance from the middle.
constexpr double kCommentMoreLabelX = 99;
constexpr double kSpinnerX = 81;
constexpr double kCommentSpinnerX = 71;
constexpr double kPostPanelGrey = 239.0 / 255.0;
const platform::Size kPortraitSize{114, 114};
const platform::Size kPictureSize{110, 110};

// A text that says nothing: missing, null, empty or blanks only.
bool saysNothing(const platform::Dictionary& value) {
    return platform::isBlankValue(value);
}

std::string rowDate(const platform::Dictionary& record) {
    // "2014-03-09 18:20" becomes "03-09"; a missing date or one in another form leaves the label
    // empty instead of showing the raw text.
    const auto moment = platform::parseDate(platform::stringForKey(record, "createDate"), "yyyy-MM-dd HH:mm");
    return moment ? platform::formatDate(*moment, "MM-dd") : std::string();
}

std::string addressLine(const platform::Dictionary& record) {
    const platform::Coordinate device =
        screens::ScreenContext::shared().currentCoordinate().value_or(platform::Coordinate{});
    // A zero in either point makes the distance 0, so for a record without a place the line starts
    // with "0" and the metre text, followed by whatever address there is.
    const std::int64_t metres =
        circleDistanceMetres(device, static_cast<float>(platform::doubleForKey(record, "latitude")),
                             static_cast<float>(platform::doubleForKey(record, "longitude")));
    return platform::format("%@ %@", circleDistanceText(metres), platform::stringForKey(record, "address"));
}

}  // namespace

bool isCircleComment(const platform::Dictionary& record) {
    // A missing "parentId" counts like a null or blank one: the record is then a post.
    return !saysNothing(platform::valueForKey(record, "parentId"));
}

CircleLayout1Cell::CircleLayout1Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      bgView_(std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 0})),
      thumbnailImageView_(std::make_shared<VornScaleBorderImageView>(kPortraitFrame)),
      portraitButton_(std::make_shared<platform::Button>(kPortraitFrame)),
      nameLabel_(screens::makeLabel(kNameFrame, 15, screens::colorOfText("#336699"))),
      disLabel_(screens::makeLabel(kWordFrame, 13, screens::colorOfText("#999999"))),
      tagLabel_(screens::makeLabel(kTagFrame, 13, screens::colorOfText("#336699"))),
      contentLabel_(screens::makeLabel(kContentFrame, 14, platform::Color::black())),
      photoView_(std::make_shared<platform::View>(kPhotoFrame)),
      photoImageView_(std::make_shared<VornScaleImageView>(platform::Rect{0, 0, 110, 110})),
      photoButton_(std::make_shared<platform::Button>(platform::Rect{0, 0, 110, 110})),
      bottomView_(std::make_shared<platform::View>(kBottomFrame)),
      timeLabel_(screens::makeLabel(kTimeFrame, 11, screens::colorOfText("#999999"))),
      addressLabel_(screens::makeLabel(kAddressFrame, 11, screens::colorOfText("#999999"))),
      discussImageView_(std::make_shared<platform::ImageView>(kDiscussIconFrame)),
      discussCountLabel_(screens::makeLabel(kDiscussCountFrame, 11, screens::colorOfText("#999999"))),
      lineView_(std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 1})),
      // A button that answers nothing: while it takes touches, a tap on the row selects nothing.
      moreView_(std::make_shared<platform::Button>(kMoreFrame)),
      moreLabel_(screens::makeLabel({kMoreLabelX, 15, 150, 20}, 14, screens::colorOfText("#666666"))),
      loadingView_(
          std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray)) {
    setFrame({0, 0, kWidth, 145});
    // layOut measures the text with this label's font, and the detail screen measures its comments
    // with the system font at 14 too. Another size here would make its row heights disagree with
    // the text.
    contentLabel_->setFont(platform::Font::systemFont(14));
    discussImageView_->setImage(platform::Image::named("quan_discuss.png"));
    lineView_->setBackgroundColor(screens::colorOfText("#d1d1d1"));
    photoImageView_->setClipsToBounds(true);
    // The handlers hold a bare pointer to the cell, which owns both buttons: neither button may be
    // left to fire after the cell is gone.
    portraitButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                               [this](platform::Control&) { imageButtonAction(); });
    photoButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { photImageButtonAction(); });
    photoView_->addSubview(photoImageView_);
    photoView_->addSubview(photoButton_);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             timeLabel_, addressLabel_, discussImageView_, discussCountLabel_}) {
        bottomView_->addSubview(part);
    }
    loadingView_->setFrame({kSpinnerX, 15, 20, 20});
    moreView_->addSubview(loadingView_);
    moreView_->addSubview(moreLabel_);
    moreView_->setHidden(true);
    // The order is the stacking order: the panel lies at the back, the portrait's button over the
    // portrait to take its taps, and the load-more view in front of everything.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             bgView_, thumbnailImageView_, portraitButton_, nameLabel_, disLabel_, tagLabel_, contentLabel_,
             photoView_, bottomView_, lineView_, moreView_}) {
        contentView().addSubview(part);
    }
}

// The order matters: layOut measures the texts that showTexts has just set, and showMoreRow comes
// last because it hides parts that layOut has shown, the picture among them.
void CircleLayout1Cell::setDataInfo(const platform::Dictionary& record) {
    VornBaseTableViewCell::setDataInfo(record);
    thumbnailImageView_->configureBorderSize(kPortraitBorder);
    showTexts(record);
    showPortrait(record);
    layOut(record);
    showMoreRow();
}

void CircleLayout1Cell::showTexts(const platform::Dictionary& record) {
    const bool comment = isCircleComment(record);
    nameLabel_->setText(isMainUser_
                            ? screens::languageText("CIRCLE_LIST_YOU_STRING")
                            : platform::stringForKey(platform::valueForKey(record, "memberVO"), "surname"));
    disLabel_->setText(
        screens::languageText(comment ? "CIRCLE_LIST_COMMENT_STRING" : "CIRCLE_LIST_POST_STRING"));
    // Set to empty for a post, not skipped: a reused cell would otherwise keep the title of the
    // comment it showed before.
    tagLabel_->setText(comment ? platform::stringForKey(record, "title") : std::string());
    contentLabel_->setText(platform::stringForKey(record, "comment"));
    timeLabel_->setText(rowDate(record));
    addressLabel_->setText(addressLine(record));
    discussCountLabel_->setText(platform::format("%d", platform::integerForKey(record, "commentNum")));
}

void CircleLayout1Cell::showPortrait(const platform::Dictionary& record) {
    const platform::Dictionary& portrait =
        platform::valueForKey(platform::valueForKey(record, "memberVO"), "headPortrait");
    if (saysNothing(portrait)) {
        thumbnailImageView_->setLocalImage(kNoPortrait);
    } else {
        thumbnailImageView_->setNetworkImage(platform::stringValue(portrait), kPortraitSize, false, true);
    }
}

void CircleLayout1Cell::layOut(const platform::Dictionary& record) {
    contentLabel_->setNumberOfLines(0);
    nameLabel_->setNumberOfLines(0);
    disLabel_->setNumberOfLines(0);
    // The first line is built from left to right, each part needing the final frame of the one
    // before. A name 40 wide ends at 105, so the action word starts at 110.
    screens::fitWidthToText(*nameLabel_);
    screens::placeRightOf(*disLabel_, *nameLabel_, kWordGap);
    screens::fitWidthToText(*disLabel_);
    screens::placeRightOf(*tagLabel_, *disLabel_, kWordGap);
    platform::Rect tag = tagLabel_->frame();
    // The title gets what is left of the line, up to 1 point before the cell's edge: starting at
    // 200 it is 119 wide, and 94 in a comment list.
    tag.size.width = kWidth - tag.x() - 1 - (isCommentList_ ? kCommentTagInset : 0);
    tagLabel_->setFrame(tag);

    platform::Rect content = contentLabel_->frame();
    content.size.width = isCommentList_ ? kCommentContentWidth : kContentWidth;
    // The height depends on the width the text wraps at, so the width is chosen first.
    content.size.height = contentLabel_->font().sizeOf(contentLabel_->text(), content.width()).height;
    contentLabel_->setFrame(content);

    // Everything below the text hangs on its bottom. With a text 21 high it ends at 56 and the
    // next part starts at 59. Without a picture the bar stands there, the panel is 81 high and a
    // post's cell 82. With one, the picture spans 59 to 169, the bar starts at 172, the panel is
    // 194 high and the cell 195.
    const double pictureTop = screens::bottomOf(*contentLabel_) + kPictureGap;
    double barTop = pictureTop;
    const platform::Dictionary& picture = platform::valueForKey(record, "pic");
    photoView_->setHidden(saysNothing(picture));
    if (!saysNothing(picture)) {
        screens::setTop(*photoView_, pictureTop);
        photoImageView_->setNetworkImage(platform::stringValue(picture), kPictureSize, false, true);
        barTop = screens::bottomOf(*photoView_) + kPictureGap;
    }
    screens::setTop(*bottomView_, barTop);
    const double panelHeight = barTop + bottomView_->frame().height() + 2;
    screens::setHeight(*bgView_, panelHeight);
    screens::setTop(*lineView_, panelHeight);
    lineView_->setHidden(hideLine_);

    discussImageView_->setHidden(isCommentList_);
    discussCountLabel_->setHidden(isCommentList_);
    // Only outside a comment list does the cell set its own height, with 1 point more than the
    // panel for the separator. In the comment list the height comes from the screen's
    // heightForRowAtIndex.
    if (isCommentList_) {
        bgView_->setBackgroundColor(platform::Color::white());
    } else {
        bgView_->setBackgroundColor(platform::Color::rgba(kPostPanelGrey, kPostPanelGrey, kPostPanelGrey));
        setFrame({0, 0, frame().width(), barTop + bottomView_->frame().height() + 3});
    }
}

// Loading and the last page keep taps on the row for themselves; the click state lets them through.
void CircleLayout1Cell::showMoreRow() {
    moreView_->setHidden(!isMore_);
    // The load-more row shows nothing of a record.
    for (platform::View* part : std::initializer_list<platform::View*>{
             thumbnailImageView_.get(), portraitButton_.get(), nameLabel_.get(), disLabel_.get(),
             tagLabel_.get(), contentLabel_.get(), bottomView_.get()}) {
        // Set both ways, since a cell that was the load-more row may be reused for a comment and
        // has to show its parts again.
        part->setHidden(isMore_);
    }
    // The picture is not in the list above: for a record's row layOut has already decided whether
    // it shows, and unhiding it here would bring up an empty picture view.
    if (isMore_) {
        photoView_->setHidden(true);
    }
    screens::setLeft(*moreLabel_, isCommentList_ ? kCommentMoreLabelX : kMoreLabelX);
    screens::setLeft(*loadingView_, isCommentList_ ? kCommentSpinnerX : kSpinnerX);
    // The last page wins over a running load: with both flags set the spinner stops and the
    // last-page text is shown.
    const bool refreshing = isMoreRefreshing_ && !isLastPage_;
    if (refreshing) {
        loadingView_->setHidden(false);
        loadingView_->setAlpha(1);
        loadingView_->startAnimating();
    } else {
        loadingView_->stopAnimating();
        loadingView_->setHidden(true);
        loadingView_->setAlpha(0);
    }
    const char* text = isLastPage_  ? "UPDATE_LAST_PAGE_STRING"
                       : refreshing ? "UPDATE_LOADING"
                                    : "UPDATE_CLICK_LOAD_MORE";
    moreLabel_->setText(screens::languageText(text));
    moreView_->setUserInteractionEnabled(isLastPage_ || refreshing);
}

void CircleLayout1Cell::imageButtonAction() {
    if (delegate_ != nullptr) {
        // The tag tells the delegate which row was tapped. The delegate also gets the cell itself,
        // which it needs for a cell standing outside a list.
        delegate_->showUserInfoAtIndex(*this, tag());
    }
}

void CircleLayout1Cell::photImageButtonAction() {
    if (delegate_ != nullptr) {
        delegate_->showCellImageAtIndex(*this, tag(), platform::stringForKey(dataInfo(), "pic"));
    }
}

}  // namespace vorn::community
