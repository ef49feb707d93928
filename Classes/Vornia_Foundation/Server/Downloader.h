// Downloads one file at a time into the Documents folder as "<name>.png", through "<name>.temp", so that
// an interrupted download goes on from where it stopped.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Net/NetworkQueue.h"

namespace vorn {

class Downloader;

// Every call is optional: a delegate overrides those it answers.
class DownloaderDelegate {
  public:
    virtual ~DownloaderDelegate() = default;
    // `process` bytes of `size` are in the file.
    virtual void didUpdateProcess(Downloader& /*downloader*/, std::uint64_t /*process*/,
                                  std::uint64_t /*size*/) {}
    virtual void downloaderDidStartDownload(Downloader& /*downloader*/) {}
    virtual void downloaderDidFinishDownload(Downloader& /*downloader*/) {}
    virtual void downloaderDidFailDownload(Downloader& /*downloader*/) {}
};

class Downloader : public platform::FormRequestDelegate,
                   public platform::ProgressReceiver,
                   public std::enable_shared_from_this<Downloader> {
    struct CreationKey {};

  public:
    // A downloader whose queue is running.
    static std::shared_ptr<Downloader> create();
    explicit Downloader(CreationKey);

    // The delegate is not retained.
    void setDelegate(std::weak_ptr<DownloaderDelegate> delegate) { delegate_ = std::move(delegate); }

    // Fetches `url` into Documents/<name>.png. `name` is one file name: a name that would leave the
    // Documents folder fails the download at once.
    void downloadFile(std::string_view url, std::string_view name);
    // Cancels the download started last, if it still runs; its temporary file is kept for resuming.
    void stopDownloadFile();

    std::uint64_t size() const { return size_; }
    std::uint64_t process() const { return process_; }

    // Calls of the network queue.
    void requestStarted(platform::FormRequest& request) override;
    void requestReceivedResponseHeaders(platform::FormRequest& request,
                                        const platform::HeaderFields& headers) override;
    void requestReceivedData(platform::FormRequest& request, std::string_view piece) override;
    void requestFinished(platform::FormRequest& request) override;
    void requestFailed(platform::FormRequest& request, const platform::HttpError& error) override;
    void setProgress(platform::FormRequest& request, std::string_view progress) override;

  private:
    struct Download {
        std::string temporaryPath;
        std::string destinationPath;
        std::ofstream file;  // open while a successful reply's body comes in
        bool isUsable = false;
    };

    void openFile(Download& download, long status, const platform::HeaderFields& headers);
    // Moves the finished temporary file into place; answers whether the file is there.
    bool complete(Download& download, const platform::FormRequest& request);
    void reportFailure();

    std::uint64_t size_ = 0;
    std::uint64_t process_ = 0;
    std::weak_ptr<DownloaderDelegate> delegate_;
    std::map<const platform::FormRequest*, Download> downloads_;
    std::weak_ptr<platform::FormRequest> current_;
    platform::NetworkQueue queue_;
};

}  // namespace vorn
