/*
 * Downloads a file into the documents folder under a temporary name and moves it to its final name
 * once it is complete. An interrupted download leaves its temporary file behind, and the next
 * attempt for the same name asks the server for the rest. Each request has an entry in downloads_
 * from downloadFile until it finishes or fails; the request's callbacks find their file through
 * it. process_, size_ and the delegate are shared by all downloads of one object, so with several
 * at once the figures are those of whichever reported last.
 */
#include "Classes/Vornia_Foundation/Server/Downloader.h"

#include "Classes/Vornia_Foundation/Server/FileManager.h"
#include "Classes/Vornia_Foundation/Server/ProgressText.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/ContentRange.h"

namespace vorn {
namespace {

constexpr long kPartialContent = 206;

bool isSuccessStatus(long status) {
    return status >= 200 && status <= 299;
}

// Negative counts become 0, which size_ also uses for an unknown length; a plain cast would turn
// -1 into a huge number.
std::uint64_t byteCountOfText(std::string_view text) {
    const std::int64_t count = platform::integerValueOfText(text);
    return count > 0 ? static_cast<std::uint64_t>(count) : 0;
}

}  // namespace

// The object must be owned by a shared_ptr, because downloadFile hands out weak_from_this() as the
// request's delegate.
std::shared_ptr<Downloader> Downloader::create() {
    return std::make_shared<Downloader>(CreationKey{});
}

Downloader::Downloader(CreationKey) {
    queue_.go();
}

void Downloader::downloadFile(std::string_view url, std::string_view name) {
    const FileManager& documents = FileManager::defaultManager();
    const std::string fileName(name);
    const auto destination = documents.getPath(fileName + ".png");
    const auto temporary = documents.getPath(fileName + ".temp");
    // All three paths are checked before anything is touched: the bare name as well as the two
    // names made from it.
    if (!documents.getPath(fileName) || !destination || !temporary) {
        platform::logFormat("download refused: \"%@\" is not a file name", fileName);
        reportFailure();
        return;
    }
    // The temporary file is sized, resumed and replaced: through a link that would be another file.
    if (!platform::FileManager::defaultManager().removeLinkAt(*temporary)) {
        reportFailure();
        return;
    }
    auto request = std::make_shared<platform::FormRequest>(platform::escapeUrlString(url));
    request->setRequestMethod("GET");
    // A file of any length, taking as long as it moves: only the time without progress bounds it.
    request->setReplyBounded(false);
    // Lengths and ranges must count the file's own bytes, not those of a compressed transfer.
    request->addRequestHeader("Accept-Encoding", "identity");
    // With 1000 bytes stored the header reads "bytes=1000-", which asks for everything from the
    // byte at offset 1000, the first one not yet stored.
    if (const std::uint64_t partial = platform::FileManager::defaultManager().sizeOfItem(*temporary);
        partial > 0) {
        request->addRequestHeader("Range", platform::format("bytes=%d-", partial));
    }
    request->setLookupKey(fileName);
    request->setDelegate(weak_from_this());
    request->setDownloadProgressReceiver(weak_from_this());

    // The entry is made before the request is queued, so that its callbacks find it. It starts as
    // not usable and becomes usable only when openFile has opened the file.
    downloads_[request.get()] = Download{*temporary, *destination, {}, false};
    current_ = request;
    queue_.addRequest(std::move(request));
}

void Downloader::stopDownloadFile() {
    // Cancels the request started last, if it still exists; earlier ones still running are not
    // affected.
    if (const auto request = current_.lock()) {
        request->cancel();
    }
}

void Downloader::requestStarted(platform::FormRequest&) {
    if (const auto delegate = delegate_.lock()) {
        delegate->downloaderDidStartDownload(*this);
    }
}

void Downloader::requestReceivedResponseHeaders(platform::FormRequest& request,
                                                const platform::HeaderFields& headers) {
    const auto found = downloads_.find(&request);
    if (found == downloads_.end() || !isSuccessStatus(request.responseStatusCode())) {
        return;  // an error reply's body is not the file
    }
    // Until this has succeeded the entry is not usable, and incoming data is dropped.
    openFile(found->second, request.responseStatusCode(), headers);
}

// Decides between going on with the stored part and starting over. Returning early leaves the
// download unusable, so that complete() reports it as failed when the request ends and the
// temporary file stays as it was.
void Downloader::openFile(Download& download, long status, const platform::HeaderFields& headers) {
    const std::uint64_t stored = platform::FileManager::defaultManager().sizeOfItem(download.temporaryPath);
    // For "bytes 1000-4999/5000" size_ becomes 5000 and process_ 1000. A total the server does not
    // know is kept as 0.
    if (const auto range = platform::contentRangeOf(headers)) {
        size_ = range->total.value_or(0);
        if (range->firstByte) {
            process_ = *range->firstByte;
        }
        // Appending is right only if the reply starts exactly where the stored part ends: with
        // 1000 bytes stored, a first byte of 900 would repeat data and 1100 would leave a hole. A
        // range without a first byte is turned down too.
        if (range->firstByte != stored) {
            platform::logFormat("download: the reply's range does not go on from byte %d", stored);
            return;
        }
        download.file.open(download.temporaryPath, std::ios::binary | std::ios::app);
    } else {
        process_ = 0;
        const auto length = headers.find("content-length");
        size_ = length == headers.end() ? 0 : byteCountOfText(length->second);
        // Without a range there is no telling where the piece belongs, and writing it as the whole
        // file would destroy the stored part.
        if (status == kPartialContent) {
            platform::logLine("download: a partial reply without its range");
            return;
        }
        // The whole file: whatever an earlier attempt left is replaced.
        download.file.open(download.temporaryPath, std::ios::binary | std::ios::trunc);
    }
    download.isUsable = download.file.is_open();
}

void Downloader::requestReceivedData(platform::FormRequest& request, std::string_view piece) {
    const auto found = downloads_.find(&request);
    if (found != downloads_.end() && found->second.isUsable) {
        // The result is not checked here: a failed write leaves the stream in its failed state,
        // which complete() tests after closing.
        found->second.file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
}

void Downloader::requestFinished(platform::FormRequest& request) {
    const auto found = downloads_.find(&request);
    if (found == downloads_.end()) {
        return;
    }
    // Taken out of the map before the delegate is called, so a download started from that callback
    // finds no trace of this one.
    Download download = std::move(found->second);
    downloads_.erase(found);
    if (!complete(download, request)) {
        reportFailure();
        return;
    }
    if (const auto delegate = delegate_.lock()) {
        delegate->downloaderDidFinishDownload(*this);
    }
}

bool Downloader::complete(Download& download, const platform::FormRequest& request) {
    if (!download.isUsable) {
        platform::logFormat("download of %@ failed with status %d", request.url(),
                            request.responseStatusCode());
        return false;
    }
    // Closing writes out what is still buffered, so the test for failure must come after it; it
    // also catches any earlier failed write.
    download.file.close();
    if (download.file.fail()) {
        platform::logFormat("download: %@ could not be written", download.temporaryPath);
        return false;
    }
    // The final name appears only at this point, after everything was written, and a failed move
    // counts as a failed download.
    return platform::FileManager::defaultManager().moveItem(download.temporaryPath, download.destinationPath);
}

void Downloader::requestFailed(platform::FormRequest& request, const platform::HttpError& error) {
    platform::logFormat("download of %@ failed: %@", request.url(), error.description);
    // Erasing the entry also destroys its stream, which closes the file.
    downloads_.erase(&request);  // what came in stays in the temporary file, to be resumed
    reportFailure();
}

void Downloader::setProgress(platform::FormRequest& request, std::string_view progress) {
    const auto found = downloads_.find(&request);
    if (found == downloads_.end() || !found->second.isUsable) {
        return;  // an error reply's body is no progress of the file
    }
    // The text is turned into a fraction of the whole: 0.5 with a size_ of 5000 gives 2500. While
    // the size is unknown, and so 0, the count stays 0 as well.
    process_ = static_cast<std::uint64_t>(fractionOfProgressText(progress) * static_cast<double>(size_));
    if (const auto delegate = delegate_.lock()) {
        delegate->didUpdateProcess(*this, process_, size_);
    }
}

void Downloader::reportFailure() {
    if (const auto delegate = delegate_.lock()) {
        delegate->downloaderDidFailDownload(*this);
    }
}

}  // namespace vorn
