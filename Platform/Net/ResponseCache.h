// Replies kept by URL: a bounded part in memory and every entry as files in a folder, so that a later
// fetch can be answered at once and revalidated with the stored entity tag and modification date.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "Platform/Net/Transfer.h"

namespace vorn::platform {

struct CachedResponse {
    std::string body;
    std::string entityTag;     // the reply's ETag
    std::string lastModified;  // the reply's Last-Modified
    std::optional<std::chrono::system_clock::time_point> expires;

    bool isFresh(std::chrono::system_clock::time_point now) const { return expires && *expires > now; }
    // The headers that ask the server whether this copy is still current.
    std::vector<std::string> revalidationHeaders() const;
};

// When a reply stops being fresh, from its Cache-Control max-age or its Expires date; none when the
// reply gives neither (or says no-cache).
std::optional<std::chrono::system_clock::time_point> expiryOfReply(const HeaderFields& headers,
                                                                   std::chrono::system_clock::time_point now);
CachedResponse cachedResponseOfReply(std::string body, const HeaderFields& headers,
                                     std::chrono::system_clock::time_point now);
// Whether a reply may be kept at all (not "no-store").
bool isStorable(const HeaderFields& headers);

// How much a cache keeps on disk: its oldest replies go beyond either bound.
struct DiskBound {
    std::size_t entries = 0;  // 0: no bound
    std::uint64_t bytes = 0;  // 0: no bound
};

// What a trim of a cache folder did.
struct TrimResult {
    std::size_t entriesKept = 0;
    std::uint64_t bytesKept = 0;
    std::size_t entriesRemoved = 0;
};

// Brings the cache folder within `bound`: the replies written longest ago are removed first, and the
// temporary files of writes that never finished go too. Walks the folder, so it is never run in the
// way of a start: see `ResponseCache::store`. A link in the folder's place is removed, never walked.
TrimResult trimCacheFolder(const std::string& folder, DiskBound bound);

class ResponseCache {
  public:
    // The stores between two trims of the folder (the first trim waits for kFirstTrimDelay after the
    // run's first store, off the start-up path).
    static constexpr std::size_t kStoresBetweenTrims = 256;
    static constexpr std::chrono::seconds kFirstTrimDelay{20};

    // `memoryCapacity` replies at most in memory, of `memoryBytes` together at most (0: no bound); a
    // longer reply is kept on disk only.
    ResponseCache(std::string folder, std::size_t memoryCapacity, DiskBound diskBound = {},
                  std::size_t memoryBytes = 0);

    const std::string& folder() const { return folder_; }

    std::optional<CachedResponse> lookup(const std::string& url);
    // The same without its body (left empty): whether a stored reply is fresh, and how to revalidate it,
    // without reading a long body that may not be needed.
    std::optional<CachedResponse> lookupWithoutBody(const std::string& url);
    // The body is copied into memory only when it fits the memory's bound: a caller may move a long
    // body in and take it back after.
    void store(const std::string& url, const CachedResponse& response);
    // Forgets the reply of one address, in memory and on disk.
    void remove(const std::string& url);
    // Drops the memory part and deletes every file of the folder. The folder is walked only when it may
    // hold files: the first time, and after a store. A link in the folder's place is removed, never
    // emptied through.
    void empty();

  private:
    std::string bodyPath(const std::string& url) const;
    std::string metadataPath(const std::string& url) const;
    std::optional<CachedResponse> readFromDisk(const std::string& url, bool withBody = true);
    void writeToDisk(const std::string& url, const CachedResponse& response) const;
    void keepInMemory(const std::string& url, const CachedResponse& response);
    void forgetInMemory(const std::string& url);
    bool fitsInMemory(const CachedResponse& response) const;
    // Counts a store; starts a trim of the folder in the background when one is due.
    void countStoreForTrim();

    std::string folder_;
    std::size_t memoryCapacity_;
    std::size_t memoryBytes_;
    std::size_t bytesInMemory_ = 0;  // of the bodies kept in memory
    std::map<std::string, CachedResponse> memory_;
    std::deque<std::string> memoryOrder_;  // oldest first, for eviction
    bool folderMayHoldFiles_ = true;       // files of an earlier run may be there
    DiskBound diskBound_;
    std::size_t storesSinceTrim_ = 0;
    bool firstTrimScheduled_ = false;
};

}  // namespace vorn::platform
