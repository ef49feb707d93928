/*
 * Builds and fills a table row split into two halves that are laid out alike. The constructor
 * makes both halves once through makeHalf. forRow takes a recycled cell or a new one, stores the
 * row number and the delegate, then passes the row's items to setDataListInfo, which calls show
 * for each half. A tap travels back through the half's button to didSelect, which reports it with
 * the stored row number, so a reused cell must be given its new row before it is shown.
 */
#include "Classes/Screens/PairedItemsCell.h"

namespace vorn {
namespace {

// The row's own layout: two 150 × 150 areas on a 320-point row, the picture over the title.
constexpr double kMargin = 7;
constexpr double kHalfWidth = 150;
constexpr double kHalfHeight = 150;
// 320 - 7 - 150 = 163; the left half ends at 7 + 150 = 157, which leaves 6 points between the two.
constexpr double kRightX = 320 - kMargin - kHalfWidth;
constexpr double kPictureHeight = 118;
constexpr double kTitleHeight = 24;
constexpr double kPlayMarkSize = 36;
constexpr double kBorderWidth = 0.5;

platform::Color lightGray() {
    return platform::Color::white(2.0 / 3.0);
}

}  // namespace

PairedItemsCell::PairedItemsCell(bool withPlayMarks)
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      halves_{makeHalf(kMargin, withPlayMarks, 0), makeHalf(kRightX, withPlayMarks, 1)} {
    for (const Half& half : halves_) {
        contentView().addSubview(half.view);
    }
}

PairedItemsCell::Half PairedItemsCell::makeHalf(double x, bool withPlayMark, int half) {
    Half parts;
    parts.view = std::make_shared<platform::View>(platform::Rect{x, kMargin, kHalfWidth, kHalfHeight});
    const platform::Rect area{0, 0, kHalfWidth, kHalfHeight};
    parts.background = std::make_shared<platform::View>(area);
    parts.thumbnail = std::make_shared<VornImageView>(platform::Rect{4, 4, kHalfWidth - 8, kPictureHeight});
    parts.label = std::make_shared<platform::Label>(
        platform::Rect{4, kPictureHeight + 4, kHalfWidth - 8, kTitleHeight});
    parts.label->setFont(platform::Font::systemFont(14));
    parts.button = std::make_shared<platform::Button>(area);
    parts.button->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this, half](platform::Control& /*sender*/) { didSelect(half); });
    parts.view->addSubview(parts.background);
    parts.view->addSubview(parts.thumbnail);
    if (withPlayMark) {
        parts.playMark = std::make_shared<platform::View>(platform::Rect{(kHalfWidth - kPlayMarkSize) / 2,
                                                                         (kPictureHeight - kPlayMarkSize) / 2,
                                                                         kPlayMarkSize, kPlayMarkSize});
        parts.playMark->setCornerRadius(kPlayMarkSize / 2);
        parts.playMark->setBackgroundColor(platform::Color::black().withAlpha(0.5));
        parts.view->addSubview(parts.playMark);
    }
    parts.view->addSubview(parts.label);
    // Added last so that it lies over the picture, the mark and the title and takes a tap anywhere
    // in the half.
    parts.view->addSubview(parts.button);
    return parts;
}

std::shared_ptr<PairedItemsCell> PairedItemsCell::forRow(
    VornSimpleTableView& tableView, const platform::Dictionary& rows, int row,
    PairedItemsCellDelegate* delegate, const std::function<std::shared_ptr<PairedItemsCell>()>& make) {
    // The cast gives null both when there is no cell to reuse and when the recycled one is of
    // another class. `make` then has to supply a cell, which is used at once and so must not be
    // null.
    auto cell = std::dynamic_pointer_cast<PairedItemsCell>(
        tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = make();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setRow(row);
    cell->setCellDelegate(delegate);
    // A row outside the list is filled as an empty array, which hides both halves instead of
    // failing.
    const bool listed = rows.is_array() && row >= 0 && static_cast<std::size_t>(row) < rows.size();
    cell->setDataListInfo(listed ? rows.at(static_cast<std::size_t>(row)) : platform::Dictionary::array());
    return cell;
}

// The result points into `rows`, so it holds only while that list lives unchanged. Negative
// numbers are turned away before the casts, as -1 would become a huge unsigned value. In a row
// with one item, index 1 gives null because 1 >= 1.
const platform::Dictionary* PairedItemsCell::itemAt(const platform::Dictionary& rows, std::int64_t row,
                                                    int index) {
    if (!rows.is_array() || row < 0 || static_cast<std::size_t>(row) >= rows.size() || index < 0) {
        return nullptr;
    }
    const platform::Dictionary& items = rows.at(static_cast<std::size_t>(row));
    if (!items.is_array() || static_cast<std::size_t>(index) >= items.size()) {
        return nullptr;
    }
    return &items.at(static_cast<std::size_t>(index));
}

void PairedItemsCell::setDataListInfo(const platform::Dictionary& row) {
    setDataInfo(row);
    const std::size_t count = row.is_array() ? row.size() : 0;
    for (std::size_t i = 0; i < halves_.size(); ++i) {
        // With one item, half 0 gets it and half 1 gets null; items after the second are ignored.
        show(halves_[i], i < count ? &row.at(i) : nullptr);
    }
}

void PairedItemsCell::show(Half& half, const platform::Dictionary* item) {
    half.background->setBorderColor(lightGray());
    half.background->setBorderWidth(kBorderWidth);
    const bool shown = item != nullptr;
    // Set both ways on each fill, because a reused cell may come from a row with another number of
    // items.
    half.view->setHidden(!shown);
    half.label->setHidden(!shown);
    if (half.playMark) {
        half.playMark->setHidden(!shown);
    }
    if (!shown) {
        return;
    }
    half.label->setText(platform::stringForKey(*item, "title"));
    const platform::Rect frame = half.thumbnail->frame();
    half.thumbnail->setNetworkImageByLocalFirst(platform::stringForKey(*item, "picture1"),
                                                platform::Size{frame.width(), frame.height()}, true);
}

void PairedItemsCell::didSelect(int half) {
    if (cellDelegate_ == nullptr) {
        return;
    }
    cellDelegate_->didSelectItem(*this, row_, half);
    cellDelegate_->didSelectImage(*this, thumbnailImageView(half).image(), row_, half);
}

}  // namespace vorn
