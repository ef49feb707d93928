/*
 * Runs a VornUploadQueue against the fixture's HTTP server and judges it by the notifications it
 * posts. A test calls listen() first, because only what is posted after that is recorded, then
 * starts uploads and waits in runUntil() until enough of them have ended. The observers append to
 * posted_ in order of arrival, and results() filters that list down to the ends, so an index into
 * it tells which upload ended first. Two tests skip the transfer and call uploadDidFinish() or
 * setProgress() directly.
 */
#include "Classes/Vornia_Foundation/Server/UploadNotifications.h"
#include "Classes/Vornia_Foundation/Server/VornUploadQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "tests/Net/NetTest.h"

namespace vorn {
namespace {

using platform::Dictionary;
using platform::NotificationCenter;
using testing::NetTest;

constexpr char kUploadPath[] = "/Vornia/imageUpload_uploadImage.action";

// A copy of one notification, kept after its delivery. What the object holds depends on the kind:
// the start carries a std::int64_t, an update a double, and an end a Dictionary if the reply could
// be parsed.
struct Posted {
    std::string name;
    std::any object;

    // The pointer form of any_cast gives null instead of throwing when the object is empty or of
    // another type, so null here means that the end carried no parsed reply.
    const Dictionary* reply() const { return std::any_cast<Dictionary>(&object); }
};

class UploadQueueTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        queue_ = VornUploadQueue::create();
        queue_->setProjectId("p42");
        queue_->setDeviceTokenProvider([] { return std::optional<std::string>("device-token"); });
        picture_ = data_.write("Documents/uploadFeedbackImage.png", "PNG-PICTURE");
        // Answers uploads to the default path. Tests that need a slow or silent server use a path
        // of their own, so this answer stays in place for the other uploads.
        server_.serve(kUploadPath, R"({"status":true,"url":"http://pics.example/1.png"})",
                      "application/json");
    }
    void TearDown() override {
        // The queue goes first, while what the base fixture set up still exists.
        queue_.reset();
        NetTest::TearDown();
    }

    // Records every notification of the given tags (and the start notification).
    void listen(std::initializer_list<std::string> tags) {
        for (const std::string& tag : tags) {
            for (const std::string& name : {uploadUpdateNotification(tag), uploadSuccessNotification(tag),
                                            uploadFailedNotification(tag)}) {
                observations_.observe(name, [this](const platform::Notification& note) {
                    posted_.push_back({note.name, note.object});
                });
            }
        }
        // The start notification has one name for all tags, so it is observed outside the loop;
        // inside, two tags would record each start twice.
        observations_.observe(std::string(kUploadStartNotification),
                              [this](const platform::Notification& note) {
                                  posted_.push_back({note.name, note.object});
                              });
    }

    // Builds a new vector on each call, so a pointer from results()[0].reply() is good only within
    // the expression that made it.
    std::vector<Posted> results() const {
        std::vector<Posted> found;
        for (const Posted& note : posted_) {
            // Matching the ending covers bare and tagged names alike: "uploadFailed" and
            // "upload12Failed" both count, while start and update notifications are left out.
            if (platform::endsWith(note.name, "Success") || platform::endsWith(note.name, "Failed")) {
                found.push_back(note);
            }
        }
        return found;
    }

    // Joins host name and path and adds no scheme; AddressWithAnySchemeIsKept passes server_.url()
    // instead.
    std::string uploadUrl(const std::string& path = kUploadPath) const { return server_.hostName() + path; }

    std::shared_ptr<VornUploadQueue> queue_;
    std::string picture_;
    std::vector<Posted> posted_;
    // Declared after posted_, so it is destroyed before the list its callbacks write to.
    platform::NotificationObservations observations_;
};

TEST_F(UploadQueueTest, SendsThePictureWithTheProjectIdAndTokenAndReportsUnderTheTag) {
    listen({"12"});

    queue_->uploadFile(uploadUrl(), picture_, 3, "12");
    runUntil([&] { return !results().empty(); });

    const auto requests = server_.requestsFor(kUploadPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].files.at("file").fileName, "uploadFeedbackImage.png");
    EXPECT_EQ(requests[0].files.at("file").contentType, "image/png");
    EXPECT_EQ(requests[0].files.at("file").content, "PNG-PICTURE");
    EXPECT_EQ(requests[0].fields.at("appId"), "p42");
    EXPECT_EQ(requests[0].fields.at("token"), "device-token");

    ASSERT_EQ(posted_.front().name, "didUploadVornRequestStart");
    // The start's object is the id given to uploadFile, here 3, and not the tag.
    EXPECT_EQ(*std::any_cast<std::int64_t>(&posted_.front().object), 3);
    // Start, at least one update and the end. The number of updates is left open, so the last one
    // is found from the back: with five notes it is posted_[3], just before the success in
    // posted_[4]. The check also keeps size() - 2 from wrapping round.
    ASSERT_GE(posted_.size(), 3u);
    const Posted& lastUpdate = posted_[posted_.size() - 2];
    EXPECT_EQ(lastUpdate.name, "upload12Update");
    EXPECT_DOUBLE_EQ(*std::any_cast<double>(&lastUpdate.object), 1.0);
    ASSERT_EQ(results().size(), 1u);
    EXPECT_EQ(results()[0].name, "upload12Success");
    EXPECT_EQ(platform::stringForKey(*results()[0].reply(), "url"), "http://pics.example/1.png");
}

TEST_F(UploadQueueTest, UploadWithoutTagReportsUnderTheBareNamesEvenAfterTaggedOnes) {
    listen({"", "12"});
    queue_->uploadFile(uploadUrl(), picture_, 0, "12");
    runUntil([&] { return results().size() == 1; });

    // Sent only after the tagged upload has ended, so results()[1] is surely this one. Leaving out
    // the tag must give the empty one, not the "12" used before.
    queue_->uploadFile(uploadUrl(), picture_, 0);
    runUntil([&] { return results().size() == 2; });

    EXPECT_EQ(results()[1].name, "uploadSuccess");
    EXPECT_EQ(queue_->uploadTag(), "");
}

TEST_F(UploadQueueTest, EachUploadReportsUnderTheTagItWasSentWith) {
    // The delay makes A, though started first, end after B. If the queue kept just the latest tag,
    // both ends would be reported under B.
    server_.answerSlowly("/slow", R"({"status":1,"url":"http://pics.example/slow.png"})",
                         std::chrono::milliseconds(200));
    listen({"A", "B"});

    queue_->uploadFile(uploadUrl("/slow"), picture_, 0, "A");
    queue_->uploadFile(uploadUrl(), picture_, 0, "B");
    runUntil([&] { return results().size() == 2; });

    EXPECT_EQ(results()[0].name, "uploadBSuccess");
    EXPECT_EQ(results()[1].name, "uploadASuccess");
    EXPECT_EQ(platform::stringForKey(*results()[1].reply(), "url"), "http://pics.example/slow.png");
}

TEST_F(UploadQueueTest, RepliesAreJudgedByTheirStatus) {
    listen({"7"});
    // Success needs a status that reads as true, be it a boolean or the text "true"; a status of 0
    // or none at all fails. hasObject depends on parsing alone: a reply with only a url fails but
    // still carries its dictionary, while HTML or an empty reply carries none.
    const struct {
        std::string reply;
        std::string expectedName;
        bool hasObject;
    } cases[] = {
        {R"({"status":true,"url":"u"})", "upload7Success", true},
        {R"({"status":"true"})", "upload7Success", true},
        {R"({"status":0,"msg":"image upload too many"})", "upload7Failed", true},
        {R"({"url":"u"})", "upload7Failed", true},
        {"<html>error</html>", "upload7Failed", false},
        {"", "upload7Failed", false},
    };
    for (const auto& [reply, expectedName, hasObject] : cases) {
        posted_.clear();
        // The notification is posted within this call, so no run loop is needed. Clearing posted_
        // before each case lets the size check prove one notification per reply.
        queue_->uploadDidFinish("7", reply);
        ASSERT_EQ(posted_.size(), 1u) << reply;
        EXPECT_EQ(posted_[0].name, expectedName) << reply;
        EXPECT_EQ(posted_[0].reply() != nullptr, hasObject) << reply;
    }
}

TEST_F(UploadQueueTest, ProgressTextIsReadUpToTheColon) {
    listen({""});
    platform::FormRequest request("http://unused.example/");
    // The part before the colon, "0.500000", becomes 0.5; the ":0" after it is ignored. The
    // request is only an argument here and is not sent.
    queue_->setProgress(request, "0.500000:0");

    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].name, "uploadUpdate");
    EXPECT_DOUBLE_EQ(*std::any_cast<double>(&posted_[0].object), 0.5);
    EXPECT_DOUBLE_EQ(queue_->process(), 0.5);
}

TEST_F(UploadQueueTest, CancelNotificationOfATagCancelsOnlyThatUpload) {
    server_.neverAnswer("/silent");
    listen({"12", "7"});
    queue_->uploadFile(uploadUrl("/silent"), picture_, 0, "12");
    queue_->uploadFile(uploadUrl("/silent"), picture_, 0, "7");
    // Both requests must have reached the server, so that the cancel meets two running transfers.
    runUntil([&] { return server_.requestsFor("/silent").size() == 2; });
    NotificationCenter::defaultCenter().post(cancelUploadNotification("12"), 0);
    runUntil([&] { return results().size() == 1; });
    // Gives a wrongly cancelled second upload the chance to report before the ends are counted.
    drain();

    EXPECT_EQ(results()[0].name, "upload12Failed");
    EXPECT_EQ(results()[0].reply(), nullptr);
    EXPECT_EQ(results().size(), 1u);  // the other upload is still running
    NotificationCenter::defaultCenter().post(cancelUploadNotification("7"), 0);
    runUntil([&] { return results().size() == 2; });
    EXPECT_EQ(results()[1].name, "upload7Failed");
}

TEST_F(UploadQueueTest, BareCancelNotificationCancelsOnlyTheUntaggedUpload) {
    server_.neverAnswer("/silent");
    listen({"", "A", "B"});
    // All three share the id 5, so only the tag, or its absence, can tell them apart.
    queue_->uploadFile(uploadUrl("/silent"), picture_, 5, "A");
    queue_->uploadFile(uploadUrl("/silent"), picture_, 5);
    queue_->uploadFile(uploadUrl("/silent"), picture_, 5, "B");
    runUntil([&] { return server_.requestsFor("/silent").size() == 3; });

    NotificationCenter::defaultCenter().post(cancelUploadNotification(""), std::int64_t{5});
    runUntil([&] { return !results().empty(); });
    drain();

    ASSERT_EQ(results().size(), 1u);  // the tagged uploads of the same id go on
    EXPECT_EQ(results()[0].name, "uploadFailed");
    // Shows that A was still running and can be cancelled by its tag. B is left unanswered until
    // TearDown releases the queue.
    NotificationCenter::defaultCenter().post(cancelUploadNotification("A"), 5);
    runUntil([&] { return results().size() == 2; });
    EXPECT_EQ(results()[1].name, "uploadAFailed");
}

// Two screens may upload under one tag: each hears its own upload's end through the handler it gave, and
// one stopped by its number is cancelled alone and heard no more, while the notifications go out as ever.
TEST_F(UploadQueueTest, EachHandlerHearsTheEndOfItsOwnUploadOnly) {
    server_.neverAnswer("/silent");
    listen({"MainUser9"});
    std::vector<std::string> heard;
    // The inner lambda copies who, because the reference parameter is gone by the time an upload
    // ends; heard outlives the uploads' waits below and is shared by reference.
    const auto handler = [&heard](const std::string& who) {
        return [&heard, who](const VornUploadQueue::UploadEnd& end) {
            heard.push_back(who + (end.succeeded ? " took " + platform::stringForKey(end.reply, "url")
                                                 : std::string(" failed")));
        };
    };
    // The tag is the same for both uploads, so the returned number is the only handle that singles
    // one out.
    const std::uint64_t stopped =
        queue_->uploadFile(uploadUrl("/silent"), picture_, 0, "MainUser9", handler("a"));
    const std::uint64_t running = queue_->uploadFile(uploadUrl(), picture_, 0, "MainUser9", handler("b"));
    EXPECT_NE(stopped, running);
    // Waits until b has ended and a has reached the server. This fixes the order of the results,
    // b's success and then a's failure, and makes the first stop below hit a running transfer.
    runUntil([&] { return results().size() == 1 && server_.requestsFor("/silent").size() == 1; });
    queue_->stopUpload(stopped);
    queue_->stopUpload(running);  // it has ended: nothing to stop
    runUntil([&] { return results().size() == 2; });
    drain();

    EXPECT_EQ(heard, std::vector<std::string>{"b took http://pics.example/1.png"});
    EXPECT_EQ(results()[0].name, "uploadMainUser9Success");
    EXPECT_EQ(results()[1].name, "uploadMainUser9Failed");
}

TEST_F(UploadQueueTest, TransferFailuresReportFailedWithoutObject) {
    // The port is read while the server lives; once the inner block ends, the server is destroyed
    // and a connection to that port has no listener.
    int closedPort = 0;
    {
        testing::TestHttpServer closed;
        closedPort = closed.port();
    }
    listen({"refused", "nofile"});
    queue_->uploadFile("127.0.0.1:" + std::to_string(closedPort) + "/up", picture_, 0, "refused");
    queue_->uploadFile(uploadUrl(), data_.file("Documents/missing.png"), 0, "nofile");
    runUntil([&] { return results().size() == 2; });

    // The two failures may come in either order, so each result may bear either name.
    for (const Posted& result : results()) {
        EXPECT_TRUE(result.name == "uploadrefusedFailed" || result.name == "uploadnofileFailed")
            << result.name;
        EXPECT_EQ(result.reply(), nullptr);
    }
    EXPECT_EQ(queue_->response(), "");
}

TEST_F(UploadQueueTest, AddressWithAnySchemeIsKept) {
    listen({"s"});
    queue_->uploadFile(server_.url(kUploadPath), picture_, 0, "s");
    runUntil([&] { return !results().empty(); });
    // The name is "upload", the tag "s" and "Success" joined together, not a plural.
    EXPECT_EQ(results()[0].name, "uploadsSuccess");
}

}  // namespace
}  // namespace vorn
