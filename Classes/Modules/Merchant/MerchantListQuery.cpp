/*
 * Turns the list's filter into request parameters and a matching storage key. One helper picks the
 * parameters, and both the request and the key are built from its result, so they describe the
 * same filter.
 */
#include "Classes/Modules/Merchant/MerchantListQuery.h"

#include <array>
#include <utility>
#include <vector>

#include "Platform/Foundation/Strings.h"

namespace vorn::merchant {
namespace {

using Parameter = std::pair<std::string, std::string>;

bool usable(const platform::Dictionary& filter, const char* key) {
    return !platform::isBlankValue(platform::valueForKey(filter, key));
}

// The filter's parameters in the order they are sent.
std::vector<Parameter> filterParameters(const platform::Dictionary& filter) {
    // "level" is tested first because a whole-category filter also carries "categoryId"; the loop
    // below would send that alone and lose the level.
    if (usable(filter, "level")) {
        std::vector<Parameter> sent{{"level", platform::stringForKey(filter, "level")}};
        if (!platform::isAbsent(platform::valueForKey(filter, "categoryId"))) {
            sent.emplace_back("categoryId", platform::stringForKey(filter, "categoryId"));
        }
        return sent;
    }
    // The order is the priority, and the first usable key wins: cityId 7 with area 3 sends only
    // cityId=7.
    constexpr std::array kOneOf = {"provinceId", "cityId",         "area",
                                   "categoryId", "photoTabInfoId", "branchName"};
    for (const char* key : kOneOf) {
        if (usable(filter, key)) {
            return {{key, platform::stringForKey(filter, key)}};
        }
    }
    return {};
}

}  // namespace

MerchantListQuery merchantListQuery(const std::string& tabId, std::int64_t page,
                                    const std::optional<platform::Dictionary>& filter) {
    MerchantListQuery query;
    query.params["customizeTabId"] = tabId;
    query.params["current"] = std::to_string(page);
    query.params["advertisement"] = "1";
    query.cacheKey = tabId;
    if (!filter) {
        return query;
    }
    // The action changes before the filter is looked at, so an empty filter still searches. Its
    // key is then "|T1" for TabId T1, distinct from the unfiltered "T1".
    query.action = kSearchBranchesAction;
    std::vector<std::string> sent;
    for (const auto& [name, value] : filterParameters(*filter)) {
        query.params[name] = value;
        // Only the key gets the escaped value, so that an "&" or "=" inside a branch name cannot
        // pass for a separator; the request parameter keeps the plain text.
        sent.push_back(name + "=" + platform::escapeQueryValue(value));
    }
    query.cacheKey = platform::join(sent, "&") + "|" + tabId;
    return query;
}

}  // namespace vorn::merchant
