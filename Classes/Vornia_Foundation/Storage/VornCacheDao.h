// The last good reply of each server request, kept as JSON text per action name and cache key, so that
// a screen whose request fails can still show what it showed last time. The cache is bounded by its own
// rows and their bytes; the rest of the database (the chat's history, say) never counts against it.
#pragma once

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"
#include "Platform/Net/HttpEngine.h"

#ifndef VORN_RESPONSE_CACHE_MAX_ENTRIES
#define VORN_RESPONSE_CACHE_MAX_ENTRIES 10000
#endif
#ifndef VORN_RESPONSE_CACHE_MAX_BYTES
#define VORN_RESPONSE_CACHE_MAX_BYTES (32 * 1024 * 1024)
#endif

namespace vorn {

class VornCacheDao : public BaseDao {
  public:
    static constexpr std::string_view kTable = "tb_cachedData";
    // Beside the table, the size of each row's reply (`tb_cachedDataSizes`) and the cache's totals
    // (`tb_cachedDataTotals`, one row of entries and bytes), kept by triggers at every insert, update and
    // delete, whoever makes it: the bound is judged and a stored reply sized without reading a reply.
    static constexpr std::string_view kSizesTable = "tb_cachedDataSizes";
    static constexpr std::string_view kTotalsTable = "tb_cachedDataTotals";
    // The bound of the cache (build settings), over its own rows and the bytes of their replies; a reply
    // longer than any the request engine accepts is never stored, and one found stored is refused.
    static constexpr std::int64_t kMaxEntries = VORN_RESPONSE_CACHE_MAX_ENTRIES;
    static constexpr std::int64_t kMaxBytes = VORN_RESPONSE_CACHE_MAX_BYTES;
    static constexpr std::int64_t kMaxReplyBytes = platform::HttpEngine::kDefaultMaxReplyBytes;
    // Every save keeps the cache within its bound by dropping its oldest rows, never more than these: a
    // cache found far over its bound (an older build's, or a bound made smaller) shrinks by as many rows
    // at each save instead of stalling the one that found it.
    static constexpr std::int64_t kMostDroppedPerSave = 16;
    struct Bound {
        std::int64_t entries = kMaxEntries;
        std::int64_t bytes = kMaxBytes;
        std::int64_t replyBytes = kMaxReplyBytes;
    };
    struct Totals {
        std::int64_t entries = 0;
        std::int64_t bytes = 0;
    };

    static VornCacheDao& sharedDao();
    // The table, the indexes of its lookups, the sizes and totals with their triggers, and the statements
    // that bring sizes and totals in line with the rows where they are not (a database of an older build,
    // or one salvaged without them).
    static std::vector<std::string> tableStatements();
    static void initDao();
    static Dictionary filterValue(const Dictionary& value) { return blankFilteredValue(value); }

    // Both saves write `json` as a row of page 1, in one transaction on the accessor's connection, and
    // keep the cache within its bound; on a failure the rows stay as they were. False then, for an empty
    // key (which stores nothing), or for a reply over the reply bound (logged; stored nothing, and a
    // replacing save forgets the earlier reply, which is no longer the last one).
    // Replaces every row of the action and key by the one row.
    bool replace(std::string_view action, std::string_view key, std::string json);
    // Adds the row behind the action and key's earlier rows (a list that keeps each page it was given).
    bool append(std::string_view action, std::string_view key, std::string json);
    // The bound the saves keep; the build settings' unless set (a test or benchmark sets a small one).
    void setBound(Bound bound) { bound_ = bound; }
    // The rows the cache holds and the bytes of their replies.
    Totals totals();
    // The rows of the key (and action), in ascending page order, then in the order written; empty for an
    // empty key. A row whose reply is over the reply bound is refused unread: left out, logged and
    // removed as damaged.
    Rows load(std::string_view action, std::string_view key);
    Rows load(std::string_view key);
    void clearAll(std::string_view action, std::string_view key);
    void clearAll(std::string_view key);
    static void clear();

  private:
    bool store(std::string_view action, std::string_view key, std::string json, bool replacing);
    bool keepWithinBound(std::int64_t newestId);
    // The rows of a key (and of an action, when given) by one of the sized statements.
    Rows loadSized(std::string_view statement, std::string_view key, std::optional<std::string_view> action);

    Bound bound_;
};

}  // namespace vorn
