// The video gallery (module "Video-Gallery", layout 1): the module's videos two to a row, each with its
// thumbnail and title; a tap plays the video on a player screen presented over the list. The list comes
// in one request; the last good list is kept for when the server cannot be reached.
#pragma once

#include <memory>

#include "Classes/Screens/PairedItemsCell.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornSimpleTableView.h"

namespace vorn {

class Video_GalleryLayout1Cell final : public PairedItemsCell {
  public:
    Video_GalleryLayout1Cell() : PairedItemsCell(true) {}
};
using Video_GalleryLayout1CellDelegate = PairedItemsCellDelegate;

class Video_GalleryLayout1ViewController : public VornPageViewController,
                                           public VornSimpleTableViewDelegate,
                                           public Video_GalleryLayout1CellDelegate {
  public:
    static constexpr const char* kAction = "tabs_getVideoGalleryList.action";

    void initView();
    // Loads the whole list; `replace` empties it first (every caller replaces).
    void initData(bool replace);
    void refreshData();

    const platform::Dictionary& dataSource() const { return dataSource_; }
    const std::shared_ptr<VornSimpleTableView>& dataTableView() const { return dataTableView_; }

    // --- The list widget's delegate ----------------------------------------------------------------
    platform::Dictionary* arrayOfTableView(VornSimpleTableView& /*tableView*/) override {
        return &dataSource_;
    }
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return PairedItemsCell::kRowHeight;
    }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    void reloadDataOfTableView(VornSimpleTableView& /*tableView*/) override { initData(true); }

    // Plays the video at that place.
    void didSelectItem(PairedItemsCell& cell, std::int64_t row, int index) override;

    ~Video_GalleryLayout1ViewController() override;

    void loadView() override;
    void viewDidLoad() override;

  private:
    std::string tabIdOrEmpty() const;

    std::shared_ptr<VornSimpleTableView> dataTableView_;
};

}  // namespace vorn
