/*
 * Sizes the pager to the screen's free height, shows the pictures handed over if they form a
 * non-empty array, and starts from page 0.
 */
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1GalleryViewController.h"

namespace vorn::merchant {

void QuonAbout_MerchantLayout1GalleryViewController::viewDidLoad() {
    PicturePagerScreen::viewDidLoad();
    setUpPager(0, getViewFrameHeight() - getTopMargin() - getBottomMargin());
    if (galleryList_.is_array() && !galleryList_.empty()) {
        showPictures(galleryList_);
    }
    setCurrentPage(0);
    refreshView();
    refreshData();
}

}  // namespace vorn::merchant
