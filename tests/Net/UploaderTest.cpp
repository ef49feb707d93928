/*
 * Runs a single Uploader against the fixture's HTTP server and checks what its delegate hears.
 * upload() starts a transfer and turns the loop until the delegate has recorded a reply or a
 * failure. Those records add up over a test, so a second upload() has to clear the earlier end
 * first or it returns at once.
 */
#include <filesystem>

#include "Classes/Vornia_Foundation/Server/Uploader.h"
#include "tests/Net/NetTest.h"

namespace vorn {
namespace {

using testing::NetTest;

constexpr char kUploadPath[] = "/upload";

class RecordingUploadDelegate : public UploaderDelegate {
  public:
    void didUpdateProcess(Uploader&, double process) override { updates.push_back(process); }
    void uploaderDidStartUpload(Uploader&) override { ++started; }
    void uploaderDidFinishUpload(Uploader&, const std::string& reply) override { responses.push_back(reply); }
    void uploaderDidFailUpload(Uploader&) override { ++failed; }

    // Either outcome counts, and it stays true until the records are cleared.
    bool ended() const { return !responses.empty() || failed > 0; }

    std::vector<double> updates;
    int started = 0;
    std::vector<std::string> responses;
    int failed = 0;
};

class UploaderTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        uploader_ = Uploader::create();
        uploader_->setDelegate(delegate_);
        picture_ = data_.write("Documents/photo.png", "PNG-BYTES");
    }
    void TearDown() override {
        uploader_.reset();
        NetTest::TearDown();
    }

    void upload(const std::string& path) {
        uploader_->uploadFile(server_.url(kUploadPath), path);
        runUntil([&] { return delegate_->ended(); });
    }

    std::shared_ptr<RecordingUploadDelegate> delegate_ = std::make_shared<RecordingUploadDelegate>();
    std::shared_ptr<Uploader> uploader_;
    std::string picture_;
};

TEST_F(UploaderTest, PostsTheFileAsPartFileAndHandsOverTheReply) {
    const std::string reply = R"({"status":1,"url":"http://pics.example/1.png"})";
    server_.serve(kUploadPath, reply, "application/json");
    // The same file named twice, by its full path and by its bare name, which is looked up in the
    // Documents folder.
    for (const std::string& path : {picture_, std::string("photo.png")}) {
        // Without this, ended() would still be true from the first pass and upload() would not
        // wait for the second reply. The started count is kept, hence 2 below.
        delegate_->responses.clear();
        upload(path);
        ASSERT_EQ(delegate_->responses, std::vector<std::string>{reply}) << path;
        EXPECT_EQ(uploader_->response(), reply);
    }
    EXPECT_EQ(delegate_->started, 2);
    const auto sent = server_.requestsFor(kUploadPath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].files.at("file").content, "PNG-BYTES");
    EXPECT_EQ(sent[0].files.at("file").fileName, "photo.png");
    ASSERT_FALSE(delegate_->updates.empty());
    EXPECT_DOUBLE_EQ(delegate_->updates.back(), 1.0);
    EXPECT_DOUBLE_EQ(uploader_->process(), 1.0);
}

TEST_F(UploaderTest, FilesOutsideTheDocumentsFolderAreNotSent) {
    server_.serve(kUploadPath, "{}");
    const std::string secret = data_.write("Library/secret.txt", "SECRET");
    std::filesystem::create_symlink(secret, data_.file("Documents/link.png"));
    // A full path outside Documents, a climb out with "..", a link inside that points outside, the
    // folder itself and an empty path.
    for (const std::string& path : {secret, std::string("../Library/secret.txt"), std::string("link.png"),
                                    data_.file("Documents"), std::string()}) {
        uploader_->uploadFile(server_.url(kUploadPath), path);
    }
    // Checked before the loop runs, so each refusal must be reported from within uploadFile. The
    // drain() afterwards gives a stray request time to reach the server before requests are
    // counted.
    EXPECT_EQ(delegate_->failed, 5);
    drain();
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(UploaderTest, ErrorStatusFailsTheUploadAndEmptiesTheResponse) {
    // The server does answer here, but a 500 must end as a failure and leave no reply behind.
    server_.answerWithStatus(kUploadPath, 500);
    upload(picture_);

    EXPECT_EQ(delegate_->failed, 1);
    EXPECT_TRUE(delegate_->responses.empty());
    EXPECT_EQ(uploader_->response(), "");
}

TEST_F(UploaderTest, StopCancelsTheRunningUpload) {
    server_.neverAnswer(kUploadPath);
    uploader_->uploadFile(server_.url(kUploadPath), picture_);
    // Stopping only after the request has arrived makes this a cancel of a transfer under way,
    // which ends through the delegate's failure call.
    runUntil([&] { return server_.requestCount() == 1; });

    uploader_->stopUploadFile();
    runUntil([&] { return delegate_->ended(); });

    EXPECT_EQ(delegate_->failed, 1);
    EXPECT_TRUE(delegate_->responses.empty());
}

}  // namespace
}  // namespace vorn
