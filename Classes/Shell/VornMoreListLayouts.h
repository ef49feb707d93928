// The list layouts of the "More" page: layout 1, a plain list of titles, and layout 2, titles with
// icons in a rounded, bordered list inside a scroll view. One row per entry; a tap opens the entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Screens/RowTitles.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Shell/VornMoreViewController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

namespace vorn {

// A row of a "More" list: the entry's title.
class VornMoreTableViewCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "Cell";

    explicit VornMoreTableViewCell(double rowHeight, double titleX);

    void setDataInfo(const platform::Dictionary& entry) override;
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    std::shared_ptr<platform::Label> titleLabel_;
};

class VornMoreLayout1TableViewCell : public VornMoreTableViewCell {
  public:
    VornMoreLayout1TableViewCell();
    // Also frames the row in white.
    void setDataInfo(const platform::Dictionary& entry) override;
};

class VornMoreLayout2TableViewCell : public VornMoreTableViewCell {
  public:
    VornMoreLayout2TableViewCell();
    // The picture `name` of the project's icons, else the application's own picture of that name.
    void setIcon(const std::string& name);
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }

  private:
    std::shared_ptr<platform::ImageView> iconImageView_;
};

// What the two list layouts share: the table, its rows and the tap that opens an entry.
class VornMoreListViewController : public VornMoreViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public screens::RowTitles {
  public:
    using VornMoreViewController::didSelectRow;

    const std::shared_ptr<platform::TableView>& moreTableView() const { return moreTableView_; }
    double rowHeight() const { return rowHeight_; }

    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;
    void didSelectRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    // The entry's title, as its row shows it.
    std::string titleOfRow(platform::IndexPath indexPath) const override;

    void loadView() override;

  protected:
    VornMoreListViewController(const MoreLayoutTraits& traits, double rowHeight);
    // The height between the top and bottom margins.
    static double listAreaHeight();
    virtual std::shared_ptr<VornMoreTableViewCell> makeCell() const = 0;
    virtual void fillCell(VornMoreTableViewCell& cell, std::size_t row);

  private:
    double rowHeight_;
    std::shared_ptr<platform::TableView> moreTableView_;
};

class VornMoreLayout1ViewController : public VornMoreListViewController {
  public:
    static constexpr double kRowHeight = 51;

    VornMoreLayout1ViewController();

  protected:
    void initView() override;
    std::shared_ptr<VornMoreTableViewCell> makeCell() const override;
};

class VornMoreLayout2ViewController : public VornMoreListViewController {
  public:
    static constexpr double kRowHeight = 55;
    static constexpr double kListInset = 10;

    VornMoreLayout2ViewController();

    const std::shared_ptr<platform::ScrollView>& contentScrollView() const { return contentScrollView_; }
    const std::vector<IconPair>& iconsArray() const { return iconsArray_; }

    void loadView() override;

  protected:
    void initView() override;
    std::shared_ptr<VornMoreTableViewCell> makeCell() const override;
    void fillCell(VornMoreTableViewCell& cell, std::size_t row) override;

  private:
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::vector<IconPair> iconsArray_;
};

}  // namespace vorn
