// A list row of one or two items side by side (the video gallery and the link tabs list their items two
// to a row). Each half is a framed area with the item's picture and title, and for videos a play mark;
// a half without an item is hidden. A tap on a half reports the row and the item's place in it (0 or 1).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornImageView.h"
#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace vorn {

class PairedItemsCell;

// Both optional; told in this order for one tap.
class PairedItemsCellDelegate {
  public:
    virtual ~PairedItemsCellDelegate() = default;
    virtual void didSelectItem(PairedItemsCell& /*cell*/, std::int64_t /*row*/, int /*index*/) {}
    virtual void didSelectImage(PairedItemsCell& /*cell*/, const platform::ImagePtr& /*image*/,
                                std::int64_t /*row*/, int /*index*/) {}
};

class PairedItemsCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "Cell";
    static constexpr double kRowHeight = 160;

    // With play marks over the pictures (videos) or without (links).
    explicit PairedItemsCell(bool withPlayMarks);

    // The cell of row `row` of `rows` (a list of rows): reused from the list or made by `make`, without
    // selection, told its row and its delegate, and filled.
    static std::shared_ptr<PairedItemsCell> forRow(
        VornSimpleTableView& tableView, const platform::Dictionary& rows, int row,
        PairedItemsCellDelegate* delegate, const std::function<std::shared_ptr<PairedItemsCell>()>& make);
    // The item at place `index` of row `row` of `rows`; none where there is no item.
    static const platform::Dictionary* itemAt(const platform::Dictionary& rows, std::int64_t row, int index);

    // A row: a list of one or two item dictionaries with "title" and "picture1".
    void setDataListInfo(const platform::Dictionary& row);
    std::int64_t row() const { return row_; }
    void setRow(std::int64_t row) { row_ = row; }
    // Not retained.
    void setCellDelegate(PairedItemsCellDelegate* delegate) { cellDelegate_ = delegate; }
    PairedItemsCellDelegate* cellDelegate() const { return cellDelegate_; }
    void cell1DidSelected() { didSelect(0); }
    void cell2DidSelected() { didSelect(1); }

    // --- Outlets, by half (0 left, 1 right) ---------------------------------------------------------------
    platform::View& itemView(int half) const { return *halves_.at(index(half)).view; }
    platform::View& bgView(int half) const { return *halves_.at(index(half)).background; }
    VornImageView& thumbnailImageView(int half) const { return *halves_.at(index(half)).thumbnail; }
    platform::Label& label(int half) const { return *halves_.at(index(half)).label; }
    // None in a row without play marks.
    platform::View* playView(int half) const { return halves_.at(index(half)).playMark.get(); }
    platform::Button& button(int half) const { return *halves_.at(index(half)).button; }

  private:
    struct Half {
        std::shared_ptr<platform::View> view;
        std::shared_ptr<platform::View> background;
        std::shared_ptr<VornImageView> thumbnail;
        std::shared_ptr<platform::Label> label;
        std::shared_ptr<platform::View> playMark;
        std::shared_ptr<platform::Button> button;
    };

    static std::size_t index(int half) { return static_cast<std::size_t>(half); }
    Half makeHalf(double x, bool withPlayMark, int half);
    void show(Half& half, const platform::Dictionary* item);
    void didSelect(int half);

    std::array<Half, 2> halves_;
    std::int64_t row_ = 0;
    PairedItemsCellDelegate* cellDelegate_ = nullptr;
};

}  // namespace vorn
