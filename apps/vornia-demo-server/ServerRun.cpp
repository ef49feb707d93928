#include "apps/vornia-demo-server/ServerRun.h"

#include <pthread.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "Platform/Foundation/FileManager.h"
#include "apps/vornia-demo-server/PictureStore.h"

namespace vorn::demo {
namespace {

// The stop signals, blocked in the calling thread (the server's threads inherit the mask) so that only
// its sigwait takes them; the mask is put back when the run ends.
class BlockedStopSignals {
  public:
    BlockedStopSignals() {
        sigemptyset(&signals_);
        for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
            sigaddset(&signals_, stop);
        }
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    }
    ~BlockedStopSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    BlockedStopSignals(const BlockedStopSignals&) = delete;
    BlockedStopSignals& operator=(const BlockedStopSignals&) = delete;

    void waitForOne() const {
        int received = 0;
        sigwait(&signals_, &received);
    }

  private:
    sigset_t signals_{};
    sigset_t previous_{};
};

// A temporary folder the run made for itself, removed with everything in it when the run ends.
class OwnedFolder {
  public:
    explicit OwnedFolder(std::string path) : path_(std::move(path)) {}
    ~OwnedFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        if (error) {
            std::cerr << "cannot remove the uploads folder " << path_ << ": " << error.message() << "\n";
        }
    }
    OwnedFolder(const OwnedFolder&) = delete;
    OwnedFolder& operator=(const OwnedFolder&) = delete;

  private:
    std::string path_;
};

}  // namespace

int serveUntilStopped(DemoServerOptions options, const std::function<void(const std::string&)>& printLine) {
    if (!platform::FileManager::defaultManager().isDirectory(options.fixturesFolder)) {
        std::cerr << "no fixtures folder " << options.fixturesFolder << "\n";
        return 2;
    }
    const BlockedStopSignals signals;  // before the folder is made: a signal now still removes it
    std::optional<OwnedFolder> temporaryUploads;
    const bool uploadsGiven = !options.uploadsFolder.empty();
    if (!uploadsGiven) {
        options.uploadsFolder = createTemporaryFolder("vornia-demo-uploads-");
        temporaryUploads.emplace(options.uploadsFolder);
    }
    DemoServer server(options, printLine);
    server.start();
    // A folder given is made only once the port is ours: a server refused its port leaves none behind.
    if (uploadsGiven && !platform::FileManager::defaultManager().createDirectory(options.uploadsFolder)) {
        std::cerr << "cannot create the uploads folder " << options.uploadsFolder << "\n";
        return 2;
    }
    printLine("listening on " + std::string(kListenHost) + ":" + std::to_string(server.port()));
    printLine("fixtures " + options.fixturesFolder + ", uploads " + options.uploadsFolder);
    signals.waitForOne();
    server.stop();
    return 0;
}

}  // namespace vorn::demo
