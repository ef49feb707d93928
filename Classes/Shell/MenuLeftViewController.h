// The left menu of the side-drawer home template: a dark list under a logo header, one row per home
// entry. A tap makes that entry's screen the drawer's new centre (behind the member login gate) and
// closes the drawer; a message-centre push or a chat message brings its module's screen to the centre.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Screens/RowTitles.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Vornia_Foundation/Config/BarParams.h"
#include "Platform/UI/TableView.h"

namespace vorn {

class MenuLeftTitleCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "Cell";

    MenuLeftTitleCell();

    const std::shared_ptr<platform::Label>& cellLabel() const { return cellLabel_; }
    const std::shared_ptr<platform::ImageView>& cellImageView() const { return cellImageView_; }
    // The marker of the row on display.
    const std::shared_ptr<platform::View>& selectView() const { return selectView_; }

  private:
    std::shared_ptr<platform::Label> cellLabel_;
    std::shared_ptr<platform::ImageView> cellImageView_;
    std::shared_ptr<platform::View> selectView_;
};

class MenuLeftViewController : public VornBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public screens::RowTitles {
  public:
    static constexpr double kRowHeight = 45;
    static constexpr double kHeaderY = 20;
    static constexpr double kTableTop = 74;

    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ImageView>& headView() const { return headView_; }
    const std::shared_ptr<platform::ImageView>& logoView() const { return logoView_; }
    // The marked row: the entry on display in the drawer's centre (-1 for none).
    int selectedRow() const { return selectedRow_; }
    const std::vector<IconPair>& menuIcons() const { return menuIcons_; }

    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;
    void didSelectRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    // The entry's title, as its row shows it.
    std::string titleOfRow(platform::IndexPath indexPath) const override;

    void didReceivePushMessage(const platform::Notification& notification) override;
    void didReceiveXMPPMessage(const platform::Notification& notification) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::AllButUpsideDown |
               platform::InterfaceOrientationMask::PortraitUpsideDown;
    }

  private:
    void buildHeader();
    void buildTable();
    // The header spans the view's width, and the table fills the view below it.
    void layOutToWidth();
    // The row of the entry with that tab id, -1 when no entry has it.
    int rowOfTab(const std::string& tabId) const;
    std::string iconNameOfRow(std::size_t row) const;
    void markRow(int row);
    // Makes the screen the drawer's centre, in a fresh stack that the application delegate shows.
    void installCentre(std::shared_ptr<platform::ViewController> screen);
    void closeDrawer();

    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::ImageView> headView_;
    std::shared_ptr<platform::ImageView> logoView_;
    std::shared_ptr<platform::View> headerLine_;
    std::vector<IconPair> menuIcons_;
    int selectedRow_ = 0;
};

}  // namespace vorn
