// Which request the merchant list sends for a page under the filter in force, and under which key its
// first page is stored. Without a filter the list asks for all branches; with one (even one that names
// nothing usable) it asks the search action, with at most one kind of filter: the whole category
// ("level" and "categoryId"), else the first usable of province, city, district, category and post tab,
// else the branch name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::merchant {

inline constexpr const char* kAllBranchesAction = "mctab_getAllBranchInfoByPage.action";
inline constexpr const char* kSearchBranchesAction = "mctab_searchBranchInfo.action";

struct MerchantListQuery {
    const char* action = kAllBranchesAction;
    // "customizeTabId", "current", "advertisement" "1", then the filter's parameters.
    platform::Dictionary params = platform::Dictionary::object();
    // The filter's parameters as sent ("level=1&categoryId=C1"), then "|" and the TabId; the TabId alone
    // without a filter. The kind of filter is part of the key, so a province and a district of the same
    // id never share a stored page.
    std::string cacheKey;
};

MerchantListQuery merchantListQuery(const std::string& tabId, std::int64_t page,
                                    const std::optional<platform::Dictionary>& filter);

}  // namespace vorn::merchant
