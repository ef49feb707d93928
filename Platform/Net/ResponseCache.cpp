/*
 * Keeps HTTP replies by URL in memory and as a pair of files, body and metadata, in one folder. A
 * lookup tries memory, then disk, and copies what it finds on disk into memory if it fits. A store
 * writes the files unless memory already holds the same reply, then renews the memory copy.
 * Lookups return stale replies as well: the caller checks the expiry and can revalidate with the
 * stored tag and date. Memory is bounded on each store, while the folder is trimmed now and then
 * in the background, so it can exceed its bound between trims.
 */
#include "Platform/Net/ResponseCache.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <sstream>
#include <vector>

#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/UnreadFile.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/HttpEngine.h"

namespace vorn::platform {
namespace {

using SystemTime = std::chrono::system_clock::time_point;

// No reply is kept larger than the engines take one; the metadata holds an address and two headers.
constexpr std::uintmax_t kLargestBodyFile = std::max(VORN_MAX_REPLY_BYTES, VORN_MAX_PICTURE_REPLY_BYTES);
constexpr std::uintmax_t kLargestMetadataFile = 1024 * 1024;

// A missing header and an empty one look the same to callers.
std::string headerValue(const HeaderFields& headers, const std::string& name) {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

// An HTTP date such as "Sun, 06 Nov 1994 08:49:37 GMT".
std::optional<SystemTime> parseHttpDate(const std::string& text) {
    std::tm parts = {};
    std::istringstream stream(text);
    // The classic locale reads English day and month names whatever locale the process uses.
    stream.imbue(std::locale::classic());
    stream >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S");
    if (stream.fail()) {
        return std::nullopt;
    }
    // `timegm` takes the fields as UTC, where `mktime` would shift them by the local zone; the
    // trailing "GMT" is not read. The example above gives 784111777.
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

// The first match counts: "public, Max-Age=60" splits in two, the second part is trimmed and
// lowercased, and the text after the 8 characters of "max-age=" gives 60. "s-maxage" does not
// match.
std::optional<long> maxAgeSeconds(const std::string& cacheControl) {
    for (const std::string& directive : split(cacheControl, ",")) {
        const std::string item = toLower(trim(directive));
        if (startsWith(item, "max-age=")) {
            return static_cast<long>(integerValueOfText(item.substr(8)));
        }
    }
    return std::nullopt;
}

// A body's presence without its bytes: read, or missing.
FileReading presenceOf(const std::string& path) {
    FileReading reading;
    if (FileManager::defaultManager().fileExists(path)) {
        reading.outcome = FileReading::Outcome::Read;
    }
    return reading;
}

// A stable file name for a URL (64-bit FNV-1a, in hexadecimal).
std::string fileKey(const std::string& url) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : url) {
        // The product wraps at 64 bits, as FNV-1a requires. Changing this hash would leave the
        // files already stored under names no lookup asks for.
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    std::ostringstream text;
    // Padded to 16 digits, so every name has the same length.
    text << std::hex << std::setw(16) << std::setfill('0') << hash;
    return text.str();
}

}  // namespace

// Both headers are given when both values are known; an empty list means the server cannot be
// asked whether the copy is current.
std::vector<std::string> CachedResponse::revalidationHeaders() const {
    std::vector<std::string> headers;
    if (!entityTag.empty()) {
        headers.push_back("If-None-Match: " + entityTag);
    }
    if (!lastModified.empty()) {
        headers.push_back("If-Modified-Since: " + lastModified);
    }
    return headers;
}

// The order decides: "no-cache" beats everything, and max-age beats Expires. With "max-age=60" and
// an Expires date of tomorrow, the reply expires 60 seconds after `now`. Without a result the
// reply never counts as fresh.
std::optional<SystemTime> expiryOfReply(const HeaderFields& headers, SystemTime now) {
    const std::string cacheControl = toLower(headerValue(headers, "cache-control"));
    if (contains(cacheControl, "no-cache")) {
        return std::nullopt;
    }
    if (const auto maxAge = maxAgeSeconds(cacheControl)) {
        return now + std::chrono::seconds(*maxAge);
    }
    return parseHttpDate(headerValue(headers, "expires"));
}

CachedResponse cachedResponseOfReply(std::string body, const HeaderFields& headers, SystemTime now) {
    return {std::move(body), headerValue(headers, "etag"), headerValue(headers, "last-modified"),
            expiryOfReply(headers, now)};
}

// A "no-cache" reply may still be stored; it just has no expiry. `store` does not ask this itself,
// so the caller must.
bool isStorable(const HeaderFields& headers) {
    return !contains(toLower(headerValue(headers, "cache-control")), "no-store");
}

// Groups the files into replies, sorts them by age, then keeps replies from the newest on while
// they fit.
TrimResult trimCacheFolder(const std::string& folder, DiskBound bound) {
    namespace fs = std::filesystem;
    struct Entry {
        std::string key;
        fs::file_time_type written = fs::file_time_type::min();  // the clock's zero lies ahead of today
        std::uint64_t bytes = 0;
    };
    std::map<std::string, Entry> byKey;  // a reply's body and metadata files, under their shared key
    if (!FileManager::defaultManager().removeLinkAt(folder)) {
        return {};  // never walked through a link: what it points to is not the cache's
    }
    std::error_code error;
    // A folder that is missing or cannot be opened sets `error`, so the loop is skipped and the
    // result is all zeros.
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string path = it->path().string();
        if (isLeftoverOfEndedWrite(path)) {
            std::error_code removal;
            fs::remove(it->path(), removal);
            continue;
        }
        const std::string extension = it->path().extension().string();
        // Files of other kinds are neither counted nor removed.
        if (extension != ".body" && extension != ".meta") {
            continue;
        }
        std::error_code entryError;
        const auto size = it->file_size(entryError);
        const auto written = it->last_write_time(entryError);
        Entry& entry = byKey[it->path().stem().string()];
        entry.key = it->path().stem().string();
        entry.bytes += entryError ? 0 : size;
        // The pair is as new as the later of its two files.
        entry.written = std::max(entry.written, written);
    }
    std::vector<Entry> entries;
    entries.reserve(byKey.size());
    for (auto& [key, entry] : byKey) {
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written > b.written; });  // newest first
    TrimResult result;
    for (const Entry& entry : entries) {
        // A reply that does not fit is passed over and the walk goes on: with a bound of 100 bytes
        // and replies of 60, 50 and 30, newest first, the 50 goes and the 60 and 30 stay, 90 in
        // all.
        const bool fits = (bound.entries == 0 || result.entriesKept < bound.entries) &&
                          (bound.bytes == 0 || result.bytesKept + entry.bytes <= bound.bytes);
        if (fits) {
            ++result.entriesKept;
            result.bytesKept += entry.bytes;
            continue;
        }
        // Both names are tried, so a reply with just one of its files goes too.
        for (const char* extension : {".body", ".meta"}) {
            std::error_code removal;
            fs::remove(fs::path(folder) / (entry.key + extension), removal);
        }
        ++result.entriesRemoved;
    }
    return result;
}

// A capacity of 0 becomes 1, as otherwise each reply would be evicted in the very call that kept
// it.
ResponseCache::ResponseCache(std::string folder, std::size_t memoryCapacity, DiskBound diskBound,
                             std::size_t memoryBytes)
    : folder_(std::move(folder)),
      memoryCapacity_(std::max<std::size_t>(memoryCapacity, 1)),
      memoryBytes_(memoryBytes),
      diskBound_(diskBound) {}

std::optional<CachedResponse> ResponseCache::lookup(const std::string& url) {
    if (const auto found = memory_.find(url); found != memory_.end()) {
        // A hit does not move the reply in the eviction order, which goes by when it entered
        // memory, not by last use.
        return found->second;
    }
    auto fromDisk = readFromDisk(url);
    if (fromDisk) {
        keepInMemory(url, *fromDisk);
    }
    return fromDisk;
}

std::optional<CachedResponse> ResponseCache::lookupWithoutBody(const std::string& url) {
    if (const auto found = memory_.find(url); found != memory_.end()) {
        const CachedResponse& kept = found->second;
        return CachedResponse{{}, kept.entityTag, kept.lastModified, kept.expires};
    }
    // Not kept in memory: a later `lookup` would take the copy without a body for the whole reply.
    return readFromDisk(url, false);
}

void ResponseCache::store(const std::string& url, const CachedResponse& response) {
    // Views that asked for one address at once share its transfer and each hand its reply here: the
    // files are written for the first only. (A copy on disk whose expiry is a moment older only makes a
    // later start ask the server whether it is still current.)
    const auto kept = memory_.find(url);
    const bool alreadyKept = kept != memory_.end() && kept->second.body == response.body &&
                             kept->second.entityTag == response.entityTag &&
                             kept->second.lastModified == response.lastModified;
    // Only memory is compared. A reply too long for it, or evicted since, has its files written
    // again.
    if (!alreadyKept) {
        // Set before the write, so empty() walks the folder even if the write stops halfway.
        folderMayHoldFiles_ = true;
        writeToDisk(url, response);
        countStoreForTrim();
    }
    // Done for an unchanged reply as well, as its expiry may be newer.
    keepInMemory(url, response);
}

void ResponseCache::remove(const std::string& url) {
    forgetInMemory(url);
    const FileManager& files = FileManager::defaultManager();
    for (const std::string& path : {bodyPath(url), metadataPath(url)}) {
        // A file that is not there is no failure and is not logged.
        if (files.fileExists(path) && !files.removeItem(path)) {
            logFormat("cannot remove the cached file of %@", url);
        }
    }
}

void ResponseCache::empty() {
    memory_.clear();
    memoryOrder_.clear();
    // The total must always match the bodies in `memory_`, or later evictions would go by a wrong
    // size.
    bytesInMemory_ = 0;
    if (!folderMayHoldFiles_) {
        return;  // emptied before and nothing stored since: no need to walk the folder again
    }
    folderMayHoldFiles_ = false;
    const FileManager& files = FileManager::defaultManager();
    if (!files.removeLinkAt(folder_)) {
        return;  // never emptied through a link: what it points to is not the cache's
    }
    for (const std::string& name : files.contentsOfDirectory(folder_)) {
        if (!files.removeItem(appendingPathComponent(folder_, name))) {
            logFormat("cannot remove the cached file %@", name);
        }
    }
}

// Body and metadata share the hashed name and differ in extension; trimCacheFolder pairs them by
// that name.
std::string ResponseCache::bodyPath(const std::string& url) const {
    return appendingPathComponent(folder_, fileKey(url) + ".body");
}

std::string ResponseCache::metadataPath(const std::string& url) const {
    return appendingPathComponent(folder_, fileKey(url) + ".meta");
}

// Both files must be there for a hit. Without `withBody` the body file is only checked for
// presence.
std::optional<CachedResponse> ResponseCache::readFromDisk(const std::string& url, bool withBody) {
    using Outcome = FileReading::Outcome;
    const FileManager& files = FileManager::defaultManager();
    const FileReading metadataFile = files.readStoredFile(metadataPath(url), kLargestMetadataFile);
    FileReading bodyFile =
        withBody ? files.readStoredFile(bodyPath(url), kLargestBodyFile) : presenceOf(bodyPath(url));
    if (metadataFile.outcome != Outcome::Read || bodyFile.outcome != Outcome::Read) {
        logUnreadFile(metadataFile);
        logUnreadFile(bodyFile);
        const bool failedForNow =
            metadataFile.outcome == Outcome::Failed || bodyFile.outcome == Outcome::Failed;
        // A read that failed for now leaves the files for a later try, and two missing files are a
        // plain miss. Metadata without its body, for example, is half a pair, and what is left is
        // removed.
        if (!failedForNow &&
            (metadataFile.outcome != Outcome::Missing || bodyFile.outcome != Outcome::Missing)) {
            remove(url);  // refused (a pipe, a device, too large) or half there: a miss from now on
        }
        return std::nullopt;
    }
    const Dictionary metadata = parseJson(metadataFile.bytes);
    // Two addresses with one hash share the same files, so the stored URL decides whose reply this
    // is.
    if (stringForKey(metadata, "url") != url) {
        return std::nullopt;  // another address with the same file name
    }
    CachedResponse response{std::move(bodyFile.bytes),
                            stringForKey(metadata, "etag"),
                            stringForKey(metadata, "lastModified"),
                            {}};
    // Without this key the reply had no expiry and stays without one, so it is never fresh.
    if (hasKey(metadata, "expires")) {
        response.expires = SystemTime(std::chrono::seconds(integerForKey(metadata, "expires")));
    }
    return response;
}

void ResponseCache::writeToDisk(const std::string& url, const CachedResponse& response) const {
    const FileManager& files = FileManager::defaultManager();
    Dictionary metadata = {
        {"url", url}, {"etag", response.entityTag}, {"lastModified", response.lastModified}};
    if (response.expires) {
        // Whole seconds only: an expiry of 100.7 seconds is stored as 100, so a reply read back
        // expires slightly early, never late.
        metadata["expires"] =
            std::chrono::duration_cast<std::chrono::seconds>(response.expires->time_since_epoch()).count();
    }
    files.createDirectory(folder_);
    // Not synced: a cache file a power cut takes is fetched again. A body and its description go as a
    // pair: a new body whose description could not follow would pass for the reply the old one describes.
    if (!files.writeCacheFile(bodyPath(url), response.body)) {
        logFormat("cannot write the cached reply of %@", url);
        return;
    }
    if (!files.writeCacheFile(metadataPath(url), metadata.dump())) {
        logFormat("cannot write the cached reply of %@: its stored copy is dropped", url);
        files.removeItem(bodyPath(url));
        files.removeItem(metadataPath(url));
    }
}

// Called for stores that write files. The first schedules a trim; the next 256 are counted, so the
// 257th starts one, and then every 256th after it.
void ResponseCache::countStoreForTrim() {
    if (diskBound_.entries == 0 && diskBound_.bytes == 0) {
        return;
    }
    // Folder and bound are copied, so the task uses nothing of the cache and may outlive it. The
    // walk runs on the background queue even when the main loop's timer starts it.
    const auto trimInBackground = [folder = folder_, bound = diskBound_] {
        BackgroundQueue::global().async([folder, bound] {
            const TrimResult trimmed = trimCacheFolder(folder, bound);
            if (trimmed.entriesRemoved > 0) {
                logFormat("cache trimmed: %@ replies removed, %@ kept", trimmed.entriesRemoved,
                          trimmed.entriesKept);
            }
        });
    };
    if (!firstTrimScheduled_) {
        // A folder left over the bound by earlier runs is brought within it once the start is over.
        firstTrimScheduled_ = true;
        RunLoop::main().schedule(kFirstTrimDelay, trimInBackground);
        return;
    }
    if (++storesSinceTrim_ >= kStoresBetweenTrims) {
        storesSinceTrim_ = 0;
        trimInBackground();
    }
}

// Only the body's length counts, not the URL or headers.
bool ResponseCache::fitsInMemory(const CachedResponse& response) const {
    return memoryBytes_ == 0 || response.body.size() <= memoryBytes_;
}

void ResponseCache::forgetInMemory(const std::string& url) {
    if (const auto kept = memory_.find(url); kept != memory_.end()) {
        bytesInMemory_ -= kept->second.body.size();
        memory_.erase(kept);
        // The map, the order list and the byte total change together; a URL left in the list would
        // send eviction to an entry that is gone.
        std::erase(memoryOrder_, url);
    }
}

void ResponseCache::keepInMemory(const std::string& url, const CachedResponse& response) {
    if (!fitsInMemory(response)) {
        forgetInMemory(url);  // an older, shorter copy would be out of date
        return;
    }
    if (const auto kept = memory_.find(url); kept != memory_.end()) {
        // The old size is taken off before the copy is replaced. The URL keeps its place in the
        // order and is not added twice.
        bytesInMemory_ -= kept->second.body.size();
        kept->second = response;
    } else {
        memory_.emplace(url, response);
        memoryOrder_.push_back(url);
    }
    bytesInMemory_ += response.body.size();
    // Evicts from the oldest until both bounds hold. With a bound of 100 bytes, A (60) and B (30)
    // in memory and C (50) added, the total is 140; dropping A leaves 80. An empty memory meets
    // both bounds, so the list never runs out first.
    while (memory_.size() > memoryCapacity_ || (memoryBytes_ > 0 && bytesInMemory_ > memoryBytes_)) {
        const auto oldest = memory_.find(memoryOrder_.front());
        bytesInMemory_ -= oldest->second.body.size();
        memory_.erase(oldest);
        memoryOrder_.pop_front();
    }
}

}  // namespace vorn::platform
