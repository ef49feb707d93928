#include "Classes/Modules/Community/CirclePages.h"

#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"

namespace vorn::community {

void keepCirclePage(std::string_view action, std::string_view key, bool fresh,
                    const platform::Dictionary& reply) {
    VornCacheDao& cache = VornCacheDao::sharedDao();
    if (fresh) {
        cache.clearAll(action, key);
    }
    cache.save(action, key, 1, reply.dump());
}

platform::Dictionary firstKeptCirclePage(std::string_view action, std::string_view key) {
    const auto rows = VornCacheDao::sharedDao().load(action, key);
    if (rows.empty()) {
        return {};
    }
    platform::Dictionary page = platform::parseJson(platform::stringForKey(rows.front(), "json"));
    return page.is_object() ? page : platform::Dictionary();
}

}  // namespace vorn::community
