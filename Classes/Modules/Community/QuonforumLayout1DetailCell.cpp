/*
 * Fills a reply's row and works out its height in the same pass, so drawing and measuring cannot
 * disagree. setDataInfo() keeps a copy of the record and its "subList", then lays the parts out
 * from top to bottom, each placed from the bottom edge of the one above. The inner list asks this
 * cell for its rows, and those answers read the same two stored values, so these must be set
 * before the list reloads. Taps leave through the delegate together with the stored record.
 */
#include "Classes/Modules/Community/QuonforumLayout1DetailCell.h"

#include "Classes/Modules/Community/ForumTexts.h"
#include "Classes/Modules/Community/QuonforumLayout1ListCell.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {
namespace {

// The cell's own layout: the picture at the left, the name and the time on the first line, the bubble
// under them.
constexpr double kCellWidth = 320;
// The time is moved so that its right edge stays this far from the cell's right edge, whatever its
// width.
constexpr double kRightInset = 8;
const platform::Rect kIconFrame{8, 8, 36, 36};
const platform::Rect kNameFrame{52, 8, 120, 18};
const platform::Rect kTimeFrame{200, 8, 112, 18};
// The text keeps 5 points free on either side of the bubble: 260 - 10 gives it 250 to wrap in.
const platform::Rect kContentFrame{5, 5, QuonforumLayout1DetailCell::kBubbleWidth - 10, 18};
constexpr double kBubbleLeft = 52;
constexpr double kListGap = 5;
constexpr double kBubbleGap = 4;
constexpr double kCellBottom = 10;

}  // namespace

QuonforumLayout1DetailCell::QuonforumLayout1DetailCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      iconImageView_(std::make_shared<VornImageView>(kIconFrame)),
      nameLabel_(screens::makeLabel(kNameFrame, 14, screens::colorOfText("#0082c9"))),
      timeLabel_(screens::makeLabel(kTimeFrame, 12, screens::colorOfText("#999999"))),
      detailView_(std::make_shared<platform::View>(platform::Rect{kBubbleLeft, 30, kBubbleWidth, 30})),
      contentLabel_(screens::makeLabel(kContentFrame, 14, platform::Color::black())),
      contentButton_(std::make_shared<platform::Button>(kContentFrame)),
      discussTableView_(std::make_shared<platform::TableView>(platform::Rect{0, 0, kBubbleWidth, 1})),
      lineLabel_(std::make_shared<platform::View>(platform::Rect{0, 0, kCellWidth, 0.5})) {
    setFrame({0, 0, kCellWidth, 60});
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Zero means no limit on lines; the height is then fitted to the text in setDataInfo().
    contentLabel_->setNumberOfLines(0);
    contentButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { itemSelfDidClicked(); });
    discussTableView_->setSeparatorStyle(platform::TableViewSeparatorStyle::None);
    discussTableView_->setBackgroundColor(platform::Color::clear());
    discussTableView_->setShowsHorizontalScrollIndicator(false);
    discussTableView_->setShowsVerticalScrollIndicator(true);
    discussTableView_->setDataSource(this);
    discussTableView_->setDelegate(this);
    // The button is added after the label and shares its frame, so it lies on top and takes the
    // taps on the text.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             contentLabel_, contentButton_, discussTableView_}) {
        detailView_->addSubview(part);
    }
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             iconImageView_, nameLabel_, timeLabel_, detailView_, lineLabel_}) {
        contentView().addSubview(part);
    }
}

// The list is held by a shared pointer and could outlive the cell, so both of its plain pointers
// back to the cell are cleared.
QuonforumLayout1DetailCell::~QuonforumLayout1DetailCell() {
    discussTableView_->setDataSource(nullptr);
    discussTableView_->setDelegate(nullptr);
}

void QuonforumLayout1DetailCell::setDataInfo(const platform::Dictionary& reply) {
    // An early return keeps the previous record, layout and height, so getCellHeight() would then
    // answer with the height of the reply before.
    if (!reply.is_object() || reply.empty()) {
        return;
    }
    VornBaseTableViewCell::setDataInfo(reply);
    data_ = reply;
    // Emptied first, so that a reused cell whose new reply has no "subList" does not keep the
    // sub-replies of the last one.
    dataList_ = platform::Dictionary::array();
    lineLabel_->setBackgroundColor(screens::colorOfText("#d1d1d1"));
    detailView_->setBackgroundColor(screens::colorOfText("#f1f1f1"));
    detailView_->setBorderWidth(0.5);
    detailView_->setBorderColor(screens::colorOfText("#d1d1d1"));
    detailView_->setCornerRadius(3);

    nameLabel_->setText(forumAuthorName(reply));
    screens::fitWidthToText(*nameLabel_);
    if (hasForumAuthor(reply)) {
        const platform::Dictionary& picture =
            platform::valueForKey(platform::valueForKey(reply, "member"), "headPortrait");
        // Cleared before the new picture is asked for: a reused cell would otherwise show the last
        // author's face, for good if this author has none.
        iconImageView_->setImage(nullptr);
        if (!platform::isBlankValue(picture)) {
            iconImageView_->setNetworkImage(platform::stringValue(picture), {.saveToLocal = true});
        }
    } else {
        iconImageView_->setImage(platform::Image::named(QuonforumLayout1ListCell::kAnonymousIcon));
    }

    timeLabel_->setText(forumDate(platform::stringForKey(reply, "createDate"), "yyyy-MM-dd HH:mm"));
    screens::fitWidthToText(*timeLabel_);
    // Fitting the width leaves the left edge in place, so the label is moved to stay
    // right-aligned: a time 100 points wide starts at 320 - 8 - 100 = 212.
    platform::Rect time = timeLabel_->frame();
    time.origin.x = kCellWidth - kRightInset - time.width();
    timeLabel_->setFrame(time);

    contentLabel_->setText(platform::stringForKey(reply, "content"));
    screens::setHeight(*contentLabel_, contentLabel_->sizeThatFits({kContentFrame.width(), 0}).height);
    // The button has to follow the label's new height, or the lower lines of a long text would not
    // react to taps.
    contentButton_->setFrame(contentLabel_->frame());

    screens::setTop(*discussTableView_, screens::bottomOf(*contentLabel_) + kListGap);
    // A hidden list still counts as 1 point high, so the bubble's height can be read from the
    // list's bottom edge with or without sub-replies.
    screens::setHeight(*discussTableView_, 1);
    const platform::Dictionary& subReplies = platform::valueForKey(reply, "subList");
    discussTableView_->setHidden(!subReplies.is_array() || subReplies.empty());
    if (subReplies.is_array() && !subReplies.empty()) {
        dataList_ = subReplies;
        // dataList_ and data_ must both be set by now, as the height is computed from them.
        screens::setHeight(*discussTableView_, getTableHeight(isCellExpanded()));
    }
    discussTableView_->reloadData();

    // Order matters here: bubble, then cell, then the line at the cell's bottom. With a time
    // ending at 26, a text 18 high and no sub-replies, the bubble starts at 30 and is 5 + 18 + 5 +
    // 1 = 29 high, the cell is 59 + 10 = 69 high and the line lies at 68.5.
    platform::Rect bubble = detailView_->frame();
    bubble.origin.y = screens::bottomOf(*timeLabel_) + kBubbleGap;
    bubble.size.height = screens::bottomOf(*discussTableView_);
    detailView_->setFrame(bubble);
    screens::setHeight(*this, screens::bottomOf(*detailView_) + kCellBottom);
    screens::setTop(*lineLabel_, frame().height() - lineLabel_->frame().height());
}

// Measures by really filling the cell, which replaces its record and contents; call it on a cell
// kept for measuring.
double QuonforumLayout1DetailCell::getCellHeight(const platform::Dictionary& reply) {
    setDataInfo(reply);
    return frame().height();
}

bool QuonforumLayout1DetailCell::isCellExpanded() const {
    return platform::integerForKey(data_, "isExpanded") != 0;
}

bool QuonforumLayout1DetailCell::showsMoreRow() const {
    return !isCellExpanded() && dataList_.size() >= 3;
}

// Two sub-replies give two rows; five give three rows while collapsed and five once expanded.
int QuonforumLayout1DetailCell::rowCount() const {
    return showsMoreRow() ? 3 : static_cast<int>(dataList_.size());
}

// Must add up to what heightForRow() gives for the same rows, or the list would be cut off or
// leave a gap. With five sub-replies collapsed, it is the heights of the first two plus
// kMoreRowHeight.
double QuonforumLayout1DetailCell::getTableHeight(bool expanded) const {
    if (dataList_.empty()) {
        return 0;
    }
    const bool collapsedWithMore = !expanded && dataList_.size() >= 3;
    const std::size_t shown = collapsedWithMore ? 2 : dataList_.size();
    double height = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        height += QuonforumLayout1DiscussCell(kBubbleWidth).getCellHeight(dataList_[i]);
    }
    return collapsedWithMore ? height + QuonforumLayout1DiscussCell::kMoreRowHeight : height;
}

void QuonforumLayout1DetailCell::itemSelfDidClicked() {
    if (delegate_ != nullptr) {
        delegate_->itemDidSelectedAtIndex(-1, data_);
    }
}

int QuonforumLayout1DetailCell::numberOfRows(platform::TableView& /*tableView*/, int /*section*/) {
    return rowCount();
}

std::shared_ptr<platform::TableViewCell> QuonforumLayout1DetailCell::cellForRow(
    platform::TableView& tableView, platform::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<QuonforumLayout1DiscussCell>(
        tableView.dequeueReusableCell(QuonforumLayout1DiscussCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<QuonforumLayout1DiscussCell>(kBubbleWidth);
    }
    if (showsMoreRow() && indexPath.row == 2) {
        // The row is told how many sub-replies stay hidden: with five of them, 5 - 2 = 3.
        cell->showMoreRow(static_cast<std::int64_t>(dataList_.size()) - 2);
    } else {
        cell->setDataInfo(platform::valueAtIndex(dataList_, static_cast<std::size_t>(indexPath.row)));
    }
    return cell;
}

std::optional<double> QuonforumLayout1DetailCell::heightForRow(platform::TableView& /*tableView*/,
                                                               platform::IndexPath indexPath) {
    if (showsMoreRow() && indexPath.row == 2) {
        return QuonforumLayout1DiscussCell::kMoreRowHeight;
    }
    return QuonforumLayout1DiscussCell(kBubbleWidth)
        .getCellHeight(platform::valueAtIndex(dataList_, static_cast<std::size_t>(indexPath.row)));
}

void QuonforumLayout1DetailCell::didSelectRow(platform::TableView& /*tableView*/,
                                              platform::IndexPath indexPath) {
    if (delegate_ == nullptr) {
        return;
    }
    if (showsMoreRow() && indexPath.row == 2) {
        // The marks go into this cell's own copy, which the next setDataInfo() replaces, so the
        // delegate has to remember the expansion itself.
        data_["isExpanded"] = 1;
        data_["ExpandedButtonAction"] = 1;
        delegate_->itemDidSelectedAtIndex(tag(), data_);
        return;
    }
    // The record passed is that of the whole reply, not of the tapped sub-reply; only the row
    // number tells which one was tapped.
    delegate_->itemDidSelectedAtIndex(indexPath.row, data_);
}

}  // namespace vorn::community
