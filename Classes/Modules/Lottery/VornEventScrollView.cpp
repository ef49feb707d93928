/*
 * Climbs from the touched view through its superviews to this scroll view; an expired list entry
 * locks to null and matches nothing.
 */
#include "Classes/Modules/Lottery/VornEventScrollView.h"

namespace vorn {

bool VornEventScrollView::isListed(const platform::View& contentView) const {
    for (const platform::View* view = &contentView; view != nullptr && view != this;
         view = view->superview()) {
        for (const auto& listed : endEventList_) {
            if (listed.lock().get() == view) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace vorn
