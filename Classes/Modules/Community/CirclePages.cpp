/*
 * Writes and reads a list's cached pages: a fresh page replaces the rows under its action and key,
 * a later one joins them, and reading back parses the front row alone.
 */
#include "Classes/Modules/Community/CirclePages.h"

#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"

namespace vorn::community {

void keepCirclePage(std::string_view action, std::string_view key, bool fresh, std::string text) {
    VornCacheDao& cache = VornCacheDao::sharedDao();
    if (fresh) {
        cache.replace(action, key, std::move(text));
    } else {
        cache.append(action, key, std::move(text));
    }
}

platform::Dictionary firstKeptCirclePage(std::string_view action, std::string_view key) {
    const auto rows = VornCacheDao::sharedDao().load(action, key);
    if (rows.empty()) {
        return {};
    }
    platform::Dictionary page = platform::parseJson(platform::stringForKey(rows.front(), "json"));
    // Text that parses to another kind of value, such as an array, counts as no page.
    return page.is_object() ? page : platform::Dictionary();
}

}  // namespace vorn::community
