// The demo server as its program runs it: stopped by a signal, it leaves no folder of its own behind.
#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "apps/vornia-demo-server/ServerRun.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

constexpr std::string_view kUploadsSaid = ", uploads ";

// Runs the server on a thread of its own, which the stop signal is sent to (the test's other threads do
// not block it), and answers the uploads folder it served from once it is stopped, with its exit status.
struct StoppedRun {
    std::string uploadsFolder;
    int status = -1;
};

StoppedRun runAndStop(const std::string& uploadsFolder, int stopSignal) {
    testing::TempFolder fixtures;
    fixtures.write("tabs_getAnimation.action.json", "{}");
    DemoServerOptions options;
    options.fixturesFolder = fixtures.path();
    options.uploadsFolder = uploadsFolder;
    options.port = 0;
    std::promise<std::string> announced;
    StoppedRun run;
    std::thread serving([&] {
        bool told = false;
        run.status = serveUntilStopped(options, [&](const std::string& line) {
            if (const auto at = line.find(kUploadsSaid);
                !told && line.starts_with("fixtures ") && at != std::string::npos) {
                told = true;
                announced.set_value(line.substr(at + kUploadsSaid.size()));
            }
        });
    });
    auto folder = announced.get_future();
    if (folder.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        run.uploadsFolder = folder.get();
        // A picture uploaded during the run.
        std::ofstream(run.uploadsFolder + "/upload.png") << "picture";
        EXPECT_TRUE(std::filesystem::exists(run.uploadsFolder + "/upload.png"));
    } else {
        ADD_FAILURE() << "the server never said where its uploads go";
    }
    pthread_kill(serving.native_handle(), stopSignal);
    serving.join();
    return run;
}

TEST(ServerRun, AStopSignalRemovesTheTemporaryUploadsFolderItMade) {
    for (const int stopSignal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(stopSignal);
        const StoppedRun run = runAndStop("", stopSignal);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.uploadsFolder.find("vornia-demo-uploads-"), std::string::npos) << run.uploadsFolder;
        EXPECT_FALSE(std::filesystem::exists(run.uploadsFolder)) << run.uploadsFolder;
    }
}

TEST(ServerRun, AnUploadsFolderGivenToItIsKept) {
    const testing::TempFolder kept;
    const StoppedRun run = runAndStop(kept.path() + "/uploads", SIGINT);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::exists(kept.path() + "/uploads/upload.png"));
}

// A server refused its port (another listens there) makes no uploads folder, nor the folders above it;
// a folder that was there before stays as it was.
TEST(ServerRun, AServerRefusedItsPortLeavesNoUploadsFolderBehind) {
    const testing::TempFolder fixtures;
    fixtures.write("tabs_getAnimation.action.json", "{}");
    DemoServer holder({fixtures.path(), fixtures.path() + "/held-uploads", 0}, [](const std::string&) {});
    holder.start();
    const testing::TempFolder work;
    std::filesystem::create_directory(work.path() + "/kept");
    std::ofstream(work.path() + "/kept/upload.png") << "picture";
    for (const std::string& uploads : {work.path() + "/new/uploads", work.path() + "/kept"}) {
        SCOPED_TRACE(uploads);
        DemoServerOptions options;
        options.fixturesFolder = fixtures.path();
        options.uploadsFolder = uploads;
        options.port = holder.port();
        EXPECT_THROW(serveUntilStopped(options, [](const std::string&) {}), std::runtime_error);
    }
    EXPECT_FALSE(std::filesystem::exists(work.path() + "/new"));
    EXPECT_TRUE(std::filesystem::exists(work.path() + "/kept/upload.png"));
}

}  // namespace
}  // namespace vorn::demo
