// The demo's mall orders, kept for the run: the price check answers from the product catalogue (the
// fixture of the category product list), a saved order is listed by the member's order list newest
// first, shown by the order detail to its member only, and can be cancelled by them while it is not
// shipped: the detail and the cancellation name the order by its id and its member by theirs, and a request
// that does not name the order's own member is refused. An order's id is random and long, never one a
// person could guess from another. The payment service's notice of a paid trade marks its order paid, as
// the business's server would. Orders live only as long as the server runs.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

// Where the payment service posts its notice of a paid trade (the business's notification endpoint), and
// the two answers it expects, which the record gives as {"result": ...}.
inline constexpr const char* kPaymentNoticePath = "/MobileAlipay/PayNotification";
inline constexpr const char* kPaymentNoticeAction = "MobileAlipay/PayNotification";

class MallOrders final : public RunRecord {
  public:
    explicit MallOrders(RunRecordsSetup setup) : setup_(std::move(setup)) {}

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;

  private:
    struct Group {
        std::string memberId;
        platform::Dictionary record;  // the payment group, its orders under "children"
    };

    platform::Dictionary prices(const ActionRequest& request);
    platform::Dictionary save(const ActionRequest& request);
    platform::Dictionary list(const ActionRequest& request) const;
    platform::Dictionary detail(const ActionRequest& request) const;
    platform::Dictionary updateStatus(const ActionRequest& request);
    platform::Dictionary paymentNotice(const ActionRequest& request);
    // The catalogue's product of that id; null when it sells none.
    const platform::Dictionary& product(const std::string& id);
    // The group and the index of the order of that id among its children.
    std::optional<std::pair<std::size_t, std::size_t>> findOrder(const std::string& orderId) const;
    // The same for the order the request names, when it belongs to the member the request names.
    std::optional<std::pair<std::size_t, std::size_t>> findOwnOrder(const ActionRequest& request) const;

    RunRecordsSetup setup_;
    mutable std::mutex mutex_;
    std::optional<platform::Dictionary> catalogue_;
    std::vector<Group> groups_;  // oldest first
    int nextOrder_ = 1;          // numbers the order numbers ("orderNO") shown to the member
};

}  // namespace vorn::demo
