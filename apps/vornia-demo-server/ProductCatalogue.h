// The demo's products as the business's catalogue answers them. Every product is in the fixture of the
// category product list, with its first-level category (`categoryCode`), its second-level one
// (`smallCategoryCode`), the branch that sells it (`branchInfoId`, one of the branch directory's) and its
// attributes (`attributes`: each key with the values the product has, comma-joined). The product list
// answers the products of the category, the words of the name and the branch a request carries; a
// second-level category's attributes are those its products have, and the list by attribute answers the
// category's products that have every value chosen. A product's share link is its own page
// (ProductSharePage.h).
#pragma once

#include <mutex>
#include <optional>

#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

inline constexpr const char* kProductListAction = "tabs_getWJProductListByCategory.action";
// Where a product's share link leads, with the product's id as `productId`.
inline constexpr const char* kProductSharePath = "/Vornia/share/product.html";

class ProductCatalogue final : public RunRecord {
  public:
    explicit ProductCatalogue(RunRecordsSetup setup) : setup_(std::move(setup)) {}

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;
    // The product with the id, as the product list answers it; none for a product it does not have.
    std::optional<platform::Dictionary> product(const std::string& id);

  private:
    const platform::Dictionary& products();
    const platform::Dictionary* find(const std::string& id);
    platform::Dictionary list(const ActionRequest& request);
    platform::Dictionary attributes(const ActionRequest& request);
    platform::Dictionary listByAttributes(const ActionRequest& request);
    platform::Dictionary shareLink(const ActionRequest& request);

    RunRecordsSetup setup_;
    std::mutex mutex_;
    std::optional<platform::Dictionary> products_;
};

}  // namespace vorn::demo
