/*
 * Cuts one page out of an array by index and reports it with the size of the whole array.
 */
#include "apps/vornia-demo-server/ListPage.h"

#include <algorithm>

#include "Platform/Foundation/Value.h"

namespace vorn::demo {

platform::Dictionary listPage(const platform::Dictionary& items, const std::string& current, int perPage) {
    const std::int64_t page = std::max<std::int64_t>(1, platform::integerValueOfText(current));
    platform::Dictionary list = platform::Dictionary::array();
    // With 10 to a page, page 3 starts at index 20. A start past the end leaves the list empty.
    const auto first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(perPage);
    for (std::size_t i = first; i < items.size() && list.size() < static_cast<std::size_t>(perPage); ++i) {
        list.push_back(items[i]);
    }
    return {
        {"pageList", std::move(list)}, {"count", items.size()}, {"current", page}, {"pageCount", perPage}};
}

}  // namespace vorn::demo
