#include "Classes/Screens/CachedReplies.h"

#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"

namespace vorn::screens {

void forgetReply(std::string_view action, std::string_view key) {
    VornCacheDao::sharedDao().clearAll(action, key);
}

void storeReply(std::string_view action, std::string_view key, const platform::Dictionary& reply) {
    VornCacheDao& cache = VornCacheDao::sharedDao();
    cache.clearAll(action, key);
    cache.save(action, key, 1, reply.dump());
}

platform::Dictionary storedReply(std::string_view action, std::string_view key) {
    const Rows rows = VornCacheDao::sharedDao().load(action, key);
    if (rows.empty()) {
        return nullptr;
    }
    platform::Dictionary reply = platform::parseJson(platform::stringForKey(rows.front(), "json"));
    return platform::isAbsent(reply) ? platform::Dictionary(nullptr) : reply;
}

}  // namespace vorn::screens
