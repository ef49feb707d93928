// The photo gallery in layout 4 (module "Photo-Gallery"): the module's pictures fill the screen one at
// a time. A top bar shows the counter with the picture's title and a back button; a bottom bar holds
// previous, next and play (pause while the slideshow runs) and, when the screen was pushed, back. A tap on
// the picture shows or hides both bars; pulling the picture down reloads. The last good list is kept for
// when the server cannot be reached.
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Screens/PicturePagerScreen.h"
#include "Classes/Widgets/VornRefreshHeaderView.h"

namespace vorn {

class Photo_GalleryLayout4ViewController : public screens::PicturePagerScreen,
                                           public VornRefreshHeaderViewDelegate {
  public:
    static constexpr const char* kAction = "tabs_getTheFirstPicture.action";

    ~Photo_GalleryLayout4ViewController() override;

    void initView();
    void initData();

    void refreshHeaderViewWillRefreshData(VornRefreshHeaderView& header) override;
    VornRefreshHeaderView& refreshHeaderView() const { return *refreshHeaderView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    std::string tabId() const;

    std::shared_ptr<VornRefreshHeaderView> refreshHeaderView_;
};

}  // namespace vorn
