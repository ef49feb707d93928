// The logged-in member's own posts, of both types, page by page; the publishing screen opens it. Its
// stored first page is the member's own, apart from the board's.
#pragma once

#include <string>

#include "Classes/Modules/SupplyDemand/PostPagedList.h"

namespace vorn::supplydemand {

class QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController : public PostPagedList {
  public:
    QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController();

    void viewDidLoad() override;

  protected:
    platform::Dictionary pageParameters() const override;
    std::string cacheKey() const override;
    std::string detailTitle(const platform::Dictionary& post) const override;
};

}  // namespace vorn::supplydemand
