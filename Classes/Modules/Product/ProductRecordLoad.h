// Loading one product record for a detail screen: the reply with content replaces the record kept under
// the product id, and the kept record stands in when the server cannot be reached.
#pragma once

#include <functional>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"

namespace vorn::product {

struct ProductLoadHandlers {
    // A record with content arrived, or was kept from before while the server could not be reached.
    std::function<void(const platform::Dictionary& product)> show;
    // The server answered without a record.
    std::function<void()> nothing;
    // The server could not be reached and nothing was kept.
    std::function<void()> unreachable;
};

// Sends "tabs_getWJProductDetail.action" with `params` through `screen`, the loading text up; the
// indicator goes down with every outcome but a shown record, whose screen takes it down itself.
void loadProductRecord(VornBaseViewController& screen, platform::Dictionary params,
                       const std::string& productId, ProductLoadHandlers handlers);

}  // namespace vorn::product
