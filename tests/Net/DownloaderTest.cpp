/*
 * Exercises Downloader against a local test server and checks what it leaves on disk, what it asks
 * for and what it reports. A test sets up the server's answer, and sometimes a leftover temporary
 * file, then starts a download and runs the loop until the recording delegate has seen an end.
 * After that it compares the files under Documents, the Range header received and the delegate's
 * counts. The temporary file carries the state between attempts: its length decides where the next
 * request begins.
 */
#include <filesystem>

#include "Classes/Vornia_Foundation/Server/Downloader.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Net/NetTest.h"

namespace vorn {
namespace {

using testing::NetTest;

constexpr char kFilePath[] = "/files/report";
constexpr char kContent[] = "0123456789";

class RecordingDownloadDelegate : public DownloaderDelegate {
  public:
    void didUpdateProcess(Downloader&, std::uint64_t process, std::uint64_t size) override {
        updates.emplace_back(process, size);
    }
    void downloaderDidStartDownload(Downloader&) override { ++started; }
    void downloaderDidFinishDownload(Downloader&) override { ++finished; }
    void downloaderDidFailDownload(Downloader&) override { ++failed; }

    // A failure ends a download as much as a finish does, so a wait on this also returns when the
    // download goes wrong. The counts are never reset, so it stays true after the first end and
    // cannot be used to wait for a second download.
    bool ended() const { return finished + failed > 0; }

    std::vector<std::pair<std::uint64_t, std::uint64_t>> updates;
    int started = 0;
    int finished = 0;
    int failed = 0;
};

class DownloaderTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        downloader_ = Downloader::create();
        downloader_->setDelegate(delegate_);
    }
    void TearDown() override {
        downloader_.reset();
        NetTest::TearDown();
    }

    void download(const std::string& name = "report") {
        downloader_->downloadFile(server_.url(kFilePath), name);
        runUntil([&] { return delegate_->ended(); });
    }
    // Gives nullopt when the file cannot be read, which the tests use to show that a file is
    // absent.
    std::optional<std::string> document(const std::string& name) const {
        return platform::FileManager::defaultManager().readFile(data_.file("Documents/" + name));
    }

    std::shared_ptr<RecordingDownloadDelegate> delegate_ = std::make_shared<RecordingDownloadDelegate>();
    std::shared_ptr<Downloader> downloader_;
};

TEST_F(DownloaderTest, WholeFileLandsUnderItsNameWithPngExtension) {
    server_.serve(kFilePath, kContent);
    download();

    EXPECT_EQ(delegate_->started, 1);
    EXPECT_EQ(delegate_->finished, 1);
    EXPECT_EQ(document("report.png"), kContent);
    EXPECT_EQ(document("report.temp"), std::nullopt);
    EXPECT_EQ(server_.requestsFor(kFilePath).at(0).header("Range"), "");
    EXPECT_EQ(downloader_->size(), 10u);
    EXPECT_EQ(downloader_->process(), 10u);
    ASSERT_FALSE(delegate_->updates.empty());
    EXPECT_EQ(delegate_->updates.back(), std::make_pair(std::uint64_t{10}, std::uint64_t{10}));
}

// A link in the temporary file's place is removed itself: the file it points to is neither resumed nor
// replaced, and the download starts whole.
TEST_F(DownloaderTest, ALinkInPlaceOfTheTemporaryFileIsNotWrittenThrough) {
    const testing::TempFolder person;
    const std::string mine = person.write("mine.txt", "01234");
    std::filesystem::create_directories(data_.file("Documents"));
    // The linked file holds 5 bytes, so a downloader that followed the link would ask for
    // "bytes=5-" below instead of sending no range.
    std::filesystem::create_symlink(mine, data_.file("Documents/report.temp"));
    server_.serve(kFilePath, kContent);
    download();

    EXPECT_EQ(platform::FileManager::defaultManager().readFile(mine), "01234");
    EXPECT_EQ(server_.requestsFor(kFilePath).at(0).header("Range"), "");
    EXPECT_EQ(delegate_->finished, 1);
    EXPECT_EQ(document("report.png"), kContent);
    // symlink_status looks at the entry itself; plain status would follow a link and accept one
    // left in place of the picture.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(data_.file("Documents/report.png"))));
}

TEST_F(DownloaderTest, InterruptedDownloadGoesOnFromTheTemporaryFile) {
    data_.write("Documents/report.temp", "01234");
    server_.serve(kFilePath, kContent);  // the server answers the range itself
    download();

    // The 5 bytes kept are offsets 0 to 4, so the first one missing is offset 5.
    EXPECT_EQ(server_.requestsFor(kFilePath).at(0).header("Range"), "bytes=5-");
    EXPECT_EQ(delegate_->finished, 1);
    EXPECT_EQ(document("report.png"), kContent);
    EXPECT_EQ(downloader_->size(), 10u);
    for (const auto& [process, size] : delegate_->updates) {
        EXPECT_GE(process, 5u) << "progress counts the bytes already in the file";
        // The size is that of the whole file, 5 bytes kept plus 5 received, not the length of the
        // partial reply.
        EXPECT_EQ(size, 10u);
    }
}

TEST_F(DownloaderTest, ErrorReplyIsNotWrittenAndTheTemporaryFileIsKept) {
    data_.write("Documents/report.temp", "01234");
    server_.answerWithStatus(kFilePath, 503);
    download();

    EXPECT_EQ(delegate_->failed, 1);
    EXPECT_EQ(delegate_->finished, 0);
    EXPECT_EQ(document("report.png"), std::nullopt);
    EXPECT_EQ(document("report.temp"), "01234");
    EXPECT_TRUE(delegate_->updates.empty());
}

TEST_F(DownloaderTest, NamesThatWouldLeaveTheDocumentsFolderFailWithoutARequest) {
    server_.serve(kFilePath, kContent);
    for (const char* name : {"", ".", "..", "../report", "sub/report", "/tmp/report"}) {
        downloader_->downloadFile(server_.url(kFilePath), name);
    }
    // Read before the loop runs again, so each of the six names must be refused within the
    // downloadFile call itself.
    EXPECT_EQ(delegate_->failed, 6);
    drain();
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(DownloaderTest, StopCancelsTheRunningDownload) {
    server_.neverAnswer(kFilePath);
    downloader_->downloadFile(server_.url(kFilePath), "report");
    // Stopping only after the request has arrived makes sure that a transfer under way is
    // cancelled, not one still to begin.
    runUntil([&] { return server_.requestCount() == 1; });

    downloader_->stopDownloadFile();
    runUntil([&] { return delegate_->ended(); });

    EXPECT_EQ(delegate_->failed, 1);
    EXPECT_EQ(document("report.png"), std::nullopt);
}

}  // namespace
}  // namespace vorn
