#include "apps/vornia-demo-server/MallOrders.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/ListPage.h"
#include "apps/vornia-demo-server/RandomText.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr const char* kCatalogueFixture = "tabs_getWJProductListByCategory.action.json";
constexpr std::int64_t kStock = 99;  // pieces of one product one order may take
constexpr int kPageSize = 10;
// An order's id: 128 random bits, which nobody guesses from another order's.
constexpr std::size_t kOrderIdBytes = 16;
constexpr std::int64_t kUnshipped = 1;
constexpr std::int64_t kCancelled = 5;

Dictionary refusal(const std::string& reason, const std::string& message = {}) {
    return {{"isSuccess", 0}, {"orderNO", ""}, {"reason", reason}, {"msg", message}};
}

// The pieces of a comma-joined list; "@" stands for a line without that value.
std::vector<std::string> listOf(const ActionRequest& request, const std::string& name) {
    std::vector<std::string> values = platform::split(request.value(name), ",");
    for (std::string& value : values) {
        if (value == "@") {
            value.clear();
        }
    }
    return values;
}

std::string nowText() {
    return platform::formatDate(std::chrono::system_clock::now());
}

double money(std::int64_t cents) {
    return static_cast<double>(cents) / 100;
}

// The largest sum of money counted, in cents: far past any order, and safe to add a few of.
constexpr double kMostCents = 1e15;

// Cents of a price the server can sell at: finite, not below zero, countable in cents.
std::optional<std::int64_t> saleCents(double price) {
    if (!std::isfinite(price) || price < 0 || price * 100 > kMostCents) {
        return std::nullopt;
    }
    return std::llround(price * 100);
}

// The number the whole text is, as the application writes numbers; none when anything else stands in it.
template <typename Number>
std::optional<Number> wholeNumberText(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Cents of a sum of money the application sent: a number and nothing else, as "168.00" is, and one the
// server can sell at. "-1", "inf", "nan", "1e400" and "12abc" are none.
std::optional<std::int64_t> centsOfText(const std::string& text) {
    const std::optional<double> value = wholeNumberText<double>(text);
    return value ? saleCents(*value) : std::nullopt;
}

// The shop's own price of a product: a number, or a text that is one and nothing else ("168"); none for a
// word ("abc", "面议") or no price at all, which the shop sells nothing at.
std::optional<double> shopPrice(const Dictionary& record) {
    const Dictionary& price = platform::valueForKey(record, "price");
    if (price.is_number()) {
        return price.get<double>();
    }
    return price.is_string() ? wholeNumberText<double>(price.get<std::string>()) : std::nullopt;
}

// Each sum of money the request sends (the lines' prices, the total) is one the server can count; the
// server's own prices decide what the order costs, but a request with a negative or endless sum is
// refused as the business's server refuses it.
bool sentMoneyIsSound(const ActionRequest& request) {
    for (const char* name : {"prices", "totalMoney"}) {
        if (request.parameters.find(name) == request.parameters.end()) {
            continue;
        }
        for (const std::string& sum : platform::split(request.value(name), ",")) {
            if (!centsOfText(sum)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<Dictionary> MallOrders::answer(const ActionRequest& request) {
    const std::lock_guard lock(mutex_);
    if (request.action == "tabs_getWJProductList.action") {
        return prices(request);
    }
    if (request.action == "tabs_saveBranchInfoOrderWithQuantity.action") {
        return save(request);
    }
    if (request.action == "tabs_getWJOrderList.action") {
        return list(request);
    }
    if (request.action == "tabs_getWJOrderDetail.action") {
        return detail(request);
    }
    if (request.action == "tabs_updateWJOrderStatus.action") {
        return updateStatus(request);
    }
    if (request.action == kPaymentNoticeAction) {
        return paymentNotice(request);
    }
    return std::nullopt;
}

const Dictionary& MallOrders::product(const std::string& id) {
    if (!catalogue_) {
        catalogue_ = fixtureList(setup_, kCatalogueFixture, "pageList");
    }
    for (const Dictionary& record : *catalogue_) {
        if (platform::stringForKey(record, "id") == id) {
            return record;
        }
    }
    return platform::absentValue();
}

Dictionary MallOrders::prices(const ActionRequest& request) {
    Dictionary listed = Dictionary::array();
    for (const std::string& id : platform::split(request.value("productIds"), ",")) {
        const Dictionary& record = product(id);
        if (record.is_object()) {
            // A product the shop gave no price is listed with none (null), never as free.
            const std::optional<double> price = shopPrice(record);
            listed.push_back({{"id", id}, {"price", price ? Dictionary(*price) : Dictionary()}});
        }
    }
    return listed;
}

Dictionary MallOrders::save(const ActionRequest& request) {
    const std::string memberId = request.value("memberId");
    if (memberId.empty()) {
        return refusal("请先登录");
    }
    const std::vector<std::string> ids = listOf(request, "productIds");
    const std::vector<std::string> amounts = listOf(request, "amount");
    std::vector<std::string> colors = listOf(request, "color");
    std::vector<std::string> sizes = listOf(request, "size");
    if (ids.empty() || amounts.size() != ids.size() || colors.size() != ids.size() ||
        sizes.size() != ids.size()) {
        return refusal("订单信息不完整");
    }
    if (!sentMoneyIsSound(request)) {
        return refusal("订单金额有误");
    }
    Dictionary items = Dictionary::array();
    std::int64_t totalCents = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Dictionary& record = product(ids[i]);
        const std::optional<std::int64_t> pieces = wholeNumberText<std::int64_t>(amounts[i]);
        if (!record.is_object()) {
            return refusal("商品已下架");
        }
        if (!pieces || *pieces < 1 || *pieces > kStock) {
            return refusal("", "amout");
        }
        // The server's own price counts, whatever the application sent; one below zero, or none, is not
        // for sale.
        const std::optional<double> price = shopPrice(record);
        const std::optional<std::int64_t> priceCents = price ? saleCents(*price) : std::nullopt;
        if (!priceCents) {
            return refusal(
                platform::format("商品\"%@\"暂不出售", platform::stringForKey(record, "productName")));
        }
        totalCents += *priceCents * *pieces;
        items.push_back({{"productName", platform::stringForKey(record, "productName")},
                         {"price", money(*priceCents)},
                         {"amount", *pieces},
                         {"color", colors[i]},
                         {"size", sizes[i]},
                         {"productImageVOList", platform::arrayForKey(record, "productImageVOList")}});
    }
    const int number = nextOrder_++;
    const std::string orderNo =
        platform::format("WJ%@%@", platform::formatDate(std::chrono::system_clock::now(), "yyyyMMdd"),
                         std::to_string(1000 + number));
    const Dictionary order = {{"id", randomHex(kOrderIdBytes)},  {"status", kUnshipped},
                              {"createDate", nowText()},         {"expressNO", ""},
                              {"totalMoney", money(totalCents)}, {"productOrderVOList", items}};
    Dictionary group = {{"orderNO", orderNo},
                        {"personName", request.value("personName")},
                        {"personMobilePhone", request.value("personMobilePhone")},
                        {"personAddress", request.value("personAddress")},
                        {"postCode", request.value("postCode")},
                        {"payType", platform::integerValueOfText(request.value("payType"))},
                        {"payStatus", 0},
                        {"children", Dictionary::array({order})}};
    groups_.push_back({memberId, std::move(group)});
    return Dictionary{{"isSuccess", 1}, {"orderNO", orderNo}, {"reason", ""}, {"msg", ""}};
}

Dictionary MallOrders::list(const ActionRequest& request) const {
    const std::string memberId = request.value("memberId");
    Dictionary mine = Dictionary::array();
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        if (!memberId.empty() && group->memberId == memberId) {
            mine.push_back(group->record);
        }
    }
    return listPage(mine, request.value("current"), kPageSize);
}

std::optional<std::pair<std::size_t, std::size_t>> MallOrders::findOrder(const std::string& orderId) const {
    for (std::size_t group = 0; group < groups_.size(); ++group) {
        const Dictionary& children = platform::arrayForKey(groups_[group].record, "children");
        for (std::size_t child = 0; child < children.size(); ++child) {
            if (!orderId.empty() && platform::stringForKey(children[child], "id") == orderId) {
                return std::pair{group, child};
            }
        }
    }
    return std::nullopt;
}

// An order is shown and changed for the member it belongs to, and the request must name them: one that
// names another member, or none, is refused as an unknown order is.
std::optional<std::pair<std::size_t, std::size_t>> MallOrders::findOwnOrder(
    const ActionRequest& request) const {
    const auto found = findOrder(request.value("orderId"));
    if (!found || request.value("memberId") != groups_[found->first].memberId) {
        return std::nullopt;
    }
    return found;
}

Dictionary MallOrders::detail(const ActionRequest& request) const {
    const auto found = findOwnOrder(request);
    if (!found) {
        return Dictionary::object();
    }
    const Dictionary& group = groups_[found->first].record;
    Dictionary order = group["children"][found->second];
    Dictionary parent = group;
    parent.erase("children");
    order["parent"] = parent;
    return order;
}

Dictionary MallOrders::updateStatus(const ActionRequest& request) {
    const auto found = findOwnOrder(request);
    const std::int64_t wanted = platform::integerValueOfText(request.value("status"));
    if (!found || wanted != kCancelled) {
        return {{"status", 0}};
    }
    Dictionary& order = groups_[found->first].record["children"][found->second];
    if (platform::integerForKey(order, "status") != kUnshipped) {
        return {{"status", 0}};
    }
    order["status"] = kCancelled;
    return {{"status", 1}};
}

// The trade number is "<order number>_<project id>_<seconds>" (a new one for each hand-over of the same
// order). The payment group of that order number is paid when the amount is its total; any other notice
// changes nothing.
Dictionary MallOrders::paymentNotice(const ActionRequest& request) {
    const Dictionary failed = {{"result", "fail"}};
    const std::string status = request.value("trade_status");
    if (status != "TRADE_SUCCESS" && status != "TRADE_FINISHED") {
        return failed;
    }
    const std::string tradeNo = request.value("out_trade_no");
    const std::string orderNo = tradeNo.substr(0, tradeNo.find('_'));
    for (Group& group : groups_) {
        if (orderNo.empty() || platform::stringForKey(group.record, "orderNO") != orderNo) {
            continue;
        }
        std::int64_t totalCents = 0;
        for (const Dictionary& order : platform::arrayForKey(group.record, "children")) {
            totalCents += std::llround(platform::doubleForKey(order, "totalMoney") * 100);
        }
        if (centsOfText(request.value("total_fee")) != totalCents) {
            return failed;
        }
        group.record["payStatus"] = 1;
        return {{"result", "success"}};
    }
    return failed;
}

}  // namespace vorn::demo
