// One reply of a forum topic: the author's picture, name and time, and a bubble holding the reply's
// text and the list of its sub-replies. A collapsed reply with three or more sub-replies shows the first
// two and a more-replies row; an expanded one ("isExpanded" not 0), all of them. Taps go to the delegate:
// on the text (index -1), on a sub-reply (its row), on the more-replies row (the cell's tag, with
// "isExpanded" and "ExpandedButtonAction" set in the record).
#pragma once

#include <memory>

#include "Classes/Modules/Community/QuonforumLayout1DiscussCell.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace vorn::community {

class QuonforumLayout1DetailCellDelegate {
  public:
    virtual ~QuonforumLayout1DetailCellDelegate() = default;
    virtual void itemDidSelectedAtIndex(int index, const platform::Dictionary& selectedItemInfo) = 0;
};

class QuonforumLayout1DetailCell : public VornBaseTableViewCell,
                                   private platform::TableViewDataSource,
                                   private platform::TableViewDelegate {
  public:
    static constexpr const char* kIdentifier = "ReplyCell";
    static constexpr double kBubbleWidth = 260;

    QuonforumLayout1DetailCell();
    ~QuonforumLayout1DetailCell() override;

    // Fills and lays the cell out from a reply record with "isExpanded"; an empty one changes nothing.
    void setDataInfo(const platform::Dictionary& reply) override;
    double getCellHeight(const platform::Dictionary& reply);
    // The height of the sub-replies' list, collapsed or expanded.
    double getTableHeight(bool expanded) const;
    bool isCellExpanded() const;
    void itemSelfDidClicked();

    // Not owned: the topic's detail, which owns every reply cell.
    void setDelegate(QuonforumLayout1DetailCellDelegate* delegate) { delegate_ = delegate; }

    const platform::Dictionary& data() const { return data_; }
    const platform::Dictionary& dataList() const { return dataList_; }
    VornImageView& iconImageView() const { return *iconImageView_; }
    platform::Label& nameLabel() const { return *nameLabel_; }
    platform::Label& timeLabel() const { return *timeLabel_; }
    platform::View& detailView() const { return *detailView_; }
    platform::Label& contentLabel() const { return *contentLabel_; }
    platform::TableView& discussTableView() const { return *discussTableView_; }

  private:
    // Rows of the sub-replies' list: collapsed with three or more, two and the more-replies row.
    bool showsMoreRow() const;
    int rowCount() const;

    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;
    void didSelectRow(platform::TableView& tableView, platform::IndexPath indexPath) override;

    platform::Dictionary data_ = platform::Dictionary::object();
    platform::Dictionary dataList_ = platform::Dictionary::array();
    QuonforumLayout1DetailCellDelegate* delegate_ = nullptr;
    std::shared_ptr<VornImageView> iconImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::View> detailView_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Button> contentButton_;
    std::shared_ptr<platform::TableView> discussTableView_;
    std::shared_ptr<platform::View> lineLabel_;
};

}  // namespace vorn::community
