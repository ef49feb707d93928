#include "Platform/Net/ResponseCache.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Value.h"

namespace vorn::platform {
namespace {

using SystemTime = std::chrono::system_clock::time_point;

std::string headerValue(const HeaderFields& headers, const std::string& name) {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

// An HTTP date such as "Sun, 06 Nov 1994 08:49:37 GMT".
std::optional<SystemTime> parseHttpDate(const std::string& text) {
    std::tm parts = {};
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S");
    if (stream.fail()) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

std::optional<long> maxAgeSeconds(const std::string& cacheControl) {
    for (const std::string& directive : split(cacheControl, ",")) {
        const std::string item = toLower(trim(directive));
        if (startsWith(item, "max-age=")) {
            return static_cast<long>(integerValueOfText(item.substr(8)));
        }
    }
    return std::nullopt;
}

// A stable file name for a URL (64-bit FNV-1a, in hexadecimal).
std::string fileKey(const std::string& url) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : url) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    std::ostringstream text;
    text << std::hex << std::setw(16) << std::setfill('0') << hash;
    return text.str();
}

}  // namespace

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

bool isStorable(const HeaderFields& headers) {
    return !contains(toLower(headerValue(headers, "cache-control")), "no-store");
}

ResponseCache::ResponseCache(std::string folder, std::size_t memoryCapacity)
    : folder_(std::move(folder)), memoryCapacity_(std::max<std::size_t>(memoryCapacity, 1)) {}

std::optional<CachedResponse> ResponseCache::lookup(const std::string& url) {
    if (const auto found = memory_.find(url); found != memory_.end()) {
        return found->second;
    }
    auto fromDisk = readFromDisk(url);
    if (fromDisk) {
        keepInMemory(url, *fromDisk);
    }
    return fromDisk;
}

void ResponseCache::store(const std::string& url, CachedResponse response) {
    // Views that asked for one address at once share its transfer and each hand its reply here: the
    // files are written for the first only. (A copy on disk whose expiry is a moment older only makes a
    // later start ask the server whether it is still current.)
    const auto kept = memory_.find(url);
    const bool alreadyKept = kept != memory_.end() && kept->second.body == response.body &&
                             kept->second.entityTag == response.entityTag &&
                             kept->second.lastModified == response.lastModified;
    if (!alreadyKept) {
        folderMayHoldFiles_ = true;
        writeToDisk(url, response);
    }
    keepInMemory(url, std::move(response));
}

void ResponseCache::remove(const std::string& url) {
    if (memory_.erase(url) > 0) {
        std::erase(memoryOrder_, url);
    }
    const FileManager& files = FileManager::defaultManager();
    for (const std::string& path : {bodyPath(url), metadataPath(url)}) {
        if (files.fileExists(path) && !files.removeItem(path)) {
            logFormat("cannot remove the cached file of %@", url);
        }
    }
}

void ResponseCache::empty() {
    memory_.clear();
    memoryOrder_.clear();
    if (!folderMayHoldFiles_) {
        return;  // emptied before and nothing stored since: no need to walk the folder again
    }
    folderMayHoldFiles_ = false;
    const FileManager& files = FileManager::defaultManager();
    for (const std::string& name : files.contentsOfDirectory(folder_)) {
        if (!files.removeItem(appendingPathComponent(folder_, name))) {
            logFormat("cannot remove the cached file %@", name);
        }
    }
}

std::string ResponseCache::bodyPath(const std::string& url) const {
    return appendingPathComponent(folder_, fileKey(url) + ".body");
}

std::string ResponseCache::metadataPath(const std::string& url) const {
    return appendingPathComponent(folder_, fileKey(url) + ".meta");
}

std::optional<CachedResponse> ResponseCache::readFromDisk(const std::string& url) const {
    const FileManager& files = FileManager::defaultManager();
    const auto metadataText = files.readFile(metadataPath(url));
    const auto body = files.readFile(bodyPath(url));
    if (!metadataText || !body) {
        return std::nullopt;
    }
    const Dictionary metadata = parseJson(*metadataText);
    if (stringForKey(metadata, "url") != url) {
        return std::nullopt;  // another address with the same file name
    }
    CachedResponse response{
        *body, stringForKey(metadata, "etag"), stringForKey(metadata, "lastModified"), {}};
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
        metadata["expires"] =
            std::chrono::duration_cast<std::chrono::seconds>(response.expires->time_since_epoch()).count();
    }
    files.createDirectory(folder_);
    // Not synced: a cache file a power cut takes is fetched again.
    if (!files.writeCacheFile(bodyPath(url), response.body) ||
        !files.writeCacheFile(metadataPath(url), metadata.dump())) {
        logFormat("cannot write the cached reply of %@", url);
    }
}

void ResponseCache::keepInMemory(const std::string& url, CachedResponse response) {
    if (memory_.insert_or_assign(url, std::move(response)).second) {
        memoryOrder_.push_back(url);
    }
    while (memory_.size() > memoryCapacity_) {
        memory_.erase(memoryOrder_.front());
        memoryOrder_.pop_front();
    }
}

}  // namespace vorn::platform
