// A branch's pictures full screen, one at a time, handed over by the branch's detail; it asks nothing.
#pragma once

#include "Classes/Screens/PicturePagerScreen.h"
#include "Classes/Screens/ScreenOperations.h"

namespace vorn::merchant {

class QuonAbout_MerchantLayout1GalleryViewController : public screens::PicturePagerScreen,
                                                       public DataResourceReceiver {
  public:
    // The pictures ({"pictureURL"}), set before the screen shows.
    void setDataResource(const platform::Dictionary& pictures) override { galleryList_ = pictures; }
    const platform::Dictionary& galleryList() const { return galleryList_; }

    void viewDidLoad() override;

  private:
    platform::Dictionary galleryList_ = platform::Dictionary::array();
};

}  // namespace vorn::merchant
