/*
 * Keeps one JSON reply for each action and key in the shared response cache. The storing calls all
 * end in storeReplyText, which replaces what was there, and storedReply reads it back. JSON null
 * is the single sign that nothing usable is stored.
 */
#include "Classes/Screens/CachedReplies.h"

#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"

namespace vorn::screens {

void forgetReply(std::string_view action, std::string_view key) {
    VornCacheDao::sharedDao().clearAll(action, key);
}

void storeReply(std::string_view action, std::string_view key, const platform::Dictionary& reply) {
    storeReplyText(action, key, reply.dump());
}

void storeReplyOrForget(std::string_view action, std::string_view key, const platform::Dictionary& reply,
                        bool worthKeeping) {
    if (worthKeeping) {
        storeReply(action, key, reply);
    } else {
        // Without this an older reply would survive and be shown offline in place of the empty
        // one.
        forgetReply(action, key);
    }
}

void storeReplyText(std::string_view action, std::string_view key, std::string text) {
    VornCacheDao::sharedDao().replace(action, key, std::move(text));
}

platform::Dictionary storedReply(std::string_view action, std::string_view key) {
    // Storing replaces, so the first row is the one that counts.
    const Rows rows = VornCacheDao::sharedDao().load(action, key);
    if (rows.empty()) {
        return nullptr;
    }
    const platform::Dictionary& text = platform::valueForKey(rows.front(), "json");
    // Read in place: a long stored reply is not copied before it is parsed.
    platform::Dictionary reply = text.is_string() ? platform::parseJson(text.get_ref<const std::string&>())
                                                  : platform::parseJson(platform::stringValue(text));
    // Text that gives no value ends as the same null as a missing row, so callers check one case
    // only.
    return platform::isAbsent(reply) ? platform::Dictionary(nullptr) : reply;
}

}  // namespace vorn::screens
