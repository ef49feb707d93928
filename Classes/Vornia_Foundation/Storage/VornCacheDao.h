// The last good reply of each server request, kept as JSON text per action name and cache key, so that
// a screen whose request fails can still show what it showed last time.
#pragma once

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"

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
    // The bound of the cache (build settings): past it the oldest entries are dropped. Every save checks
    // it every `kTrimEvery` rows written, counted by row id so that short runs count too.
    static constexpr std::int64_t kMaxEntries = VORN_RESPONSE_CACHE_MAX_ENTRIES;
    static constexpr std::int64_t kMaxBytes = VORN_RESPONSE_CACHE_MAX_BYTES;
    static constexpr std::int64_t kTrimEvery = 64;
    struct Bound {
        std::int64_t entries = kMaxEntries;
        std::int64_t bytes = kMaxBytes;
    };

    static VornCacheDao& sharedDao();
    // The table and the indexes of its lookups.
    static std::vector<std::string> tableStatements();
    static void initDao();
    static Dictionary filterValue(const Dictionary& value) { return blankFilteredValue(value); }

    // Both saves write `json` as a row of page 1, in one transaction on the accessor's connection, and
    // keep the cache within its bound; on a failure the rows stay as they were. False then, or for an
    // empty key (which stores nothing).
    // Replaces every row of the action and key by the one row.
    bool replace(std::string_view action, std::string_view key, std::string json);
    // Adds the row behind the action and key's earlier rows (a list that keeps each page it was given).
    bool append(std::string_view action, std::string_view key, std::string json);
    // The bound the saves keep; the build settings' unless set (a test or benchmark sets a small one).
    void setBound(Bound bound) { bound_ = bound; }
    // Drops the oldest entries (in the order they were written) past `maxEntries` entries, then while
    // the database file uses more than `maxBytes` bytes (the response cache is nearly all of it; the
    // bytes are read from its page counts, so the replies are never read for it). The newest entry
    // always stays. False on a failure.
    bool trim(std::int64_t maxEntries, std::int64_t maxBytes);
    // The rows of the key (and action), in ascending page order, then in the order written; empty for an
    // empty key.
    Rows load(std::string_view action, std::string_view key);
    Rows load(std::string_view key);
    void clearAll(std::string_view action, std::string_view key);
    void clearAll(std::string_view key);
    static void clear();

  private:
    bool store(std::string_view action, std::string_view key, std::string json, bool replacing);
    bool dropOldest(std::int64_t count);
    std::int64_t bytesInUse();

    Bound bound_;
};

}  // namespace vorn
