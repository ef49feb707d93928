/*
 * Checks how the network engine builds addresses, unwraps replies and hands results and pictures
 * to callbacks, and which names the documents folder accepts. Address and reply handling is tested
 * through static methods without a server. The exchange tests start a request against the local
 * test server and then run the main loop until the callback has filled a local variable. The
 * remembered host is shared by the whole process, so tests that depend on it set it first through
 * sharedEngine().
 */
#include "Classes/Vornia_Foundation/Server/FileManager.h"
#include "Classes/Vornia_Foundation/Server/VornNetworkEngine.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Value.h"
#include "tests/Net/NetTest.h"

namespace vorn {
namespace {

using platform::Dictionary;

TEST(NetworkEngine, SharedEngineKeepsTheFirstButRemembersTheLastHost) {
    // May be an engine that an earlier test created. The test holds in any order because it
    // compares only with what this call returned, and reads the host after its own second call.
    const auto first = VornNetworkEngine::sharedEngine("a.example/Vornia");
    EXPECT_EQ(VornNetworkEngine::sharedEngine("b.example/Vornia"), first);
    EXPECT_EQ(VornNetworkEngine::getRemoteHost(), "b.example/Vornia");
    EXPECT_EQ(first->cacheMemoryCost(), 500u);
}

TEST(NetworkEngine, AddressesEscapeWhatCallersHandOver) {
    // The address builders below take no host; they use the one remembered here. Without this call
    // the expected addresses would depend on which test ran before.
    VornNetworkEngine::sharedEngine("h.example/Vornia");
    // The request name and the tab id are escaped as a whole, including / ? = and &, so neither
    // can add a path step or a parameter: "1&appId=other" becomes "1%26appId%3Dother". The third
    // argument is a ready list of parameters, so its & and = stay and only the space in "x y"
    // becomes %20. When it is empty, no extra & appears.
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {VornNetworkEngine::tabRequestUrl("tabs_getList", "12", ""),
         "http://h.example/Vornia/tabs_getList.action?12&jsoncallback=vorniacallback"},
        {VornNetworkEngine::tabRequestUrl("tabs_getList", "12", "a=1&b=x y"),
         "http://h.example/Vornia/tabs_getList.action?12&a=1&b=x%20y&jsoncallback=vorniacallback"},
        {VornNetworkEngine::tabRequestUrl("../admin?x=", "1&appId=other", ""),
         "http://h.example/Vornia/..%2Fadmin%3Fx%3D.action?1%26appId%3Dother&jsoncallback=vorniacallback"},
        {VornNetworkEngine::deviceInfoUrl("uuid=u&token=t"),
         "http://h.example/Vornia/tabs_firstInstall.action?uuid=u&token=t&jsoncallback=vorniacallback"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(NetworkEngine, ProcessResultUnwrapsLikeTheRequestEngine) {
    const SimpleResult good = VornNetworkEngine::processResult(R"(vorniacallback({"status":1,"x":"y"}))");
    EXPECT_EQ(good.status, 1);
    // The pointer form of any_cast gives null when the type differs, so jsonObj has to hold
    // exactly a Dictionary for this line to work.
    EXPECT_EQ(*std::any_cast<Dictionary>(&good.jsonObj), (Dictionary{{"status", 1}, {"x", "y"}}));

    // The callback wrapper is intact and only its content is not JSON. Such a reply gives status
    // 0, a message for the user and an empty jsonObj, so readers of jsonObj must check the status
    // first.
    const SimpleResult bad = VornNetworkEngine::processResult("vorniacallback(this is no json)");
    EXPECT_EQ(bad.status, 0);
    EXPECT_EQ(bad.message, "无法从服务器获取所需的信息。请稍后再试!");
    EXPECT_FALSE(bad.jsonObj.has_value());
}

class NetworkEngineExchangeTest : public testing::NetTest {};

TEST_F(NetworkEngineExchangeTest, TabRequestAndFailureReachTheCallback) {
    server_.serve("/Vornia/tabs_getList.action", R"(vorniacallback({"pageList":[]}))");
    VornNetworkEngine::sharedEngine(server_.hostName() + "/Vornia");  // remembers the host
    // An engine of the test's own, so that its connections close before the server stops.
    const auto engine = std::make_shared<VornNetworkEngine>(server_.hostName() + "/Vornia");
    // Filled through a reference by both callbacks, so the test must not leave before both have
    // run. The two replies may arrive in either order, which is why the checks below count results
    // instead of reading them by position.
    std::vector<SimpleResult> results;
    engine->submitTabRequestByTabName("tabs_getList", "customizeTabId=3", "current=1",
                                      [&](const SimpleResult& result) { results.push_back(result); });
    // Nothing is served under this name, so this request takes the failure path.
    engine->submitTabRequestByTabName("tabs_missing", "1", "",
                                      [&](const SimpleResult& result) { results.push_back(result); });
    runUntil([&] { return results.size() == 2; });

    const auto sent = server_.requestsFor("/Vornia/tabs_getList.action");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("current"), "1");
    EXPECT_EQ(sent[0].queryValue("jsoncallback"), "vorniacallback");
    // Status is 1 for success and 0 for failure, so a sum of 1 over two results means one of each.
    // The served reply has no status field of its own, so the 1 comes from the engine.
    int succeeded = 0;
    for (const SimpleResult& result : results) {
        succeeded += static_cast<int>(result.status);
        EXPECT_TRUE(result.status == 1 || result.message == "网络连接出现问题。请稍后再试");
    }
    EXPECT_EQ(succeeded, 1);
}

// The size goes before the extension with its fractions cut off, not rounded: 160.0 by 120.9 gives
// _r160x120p, and 99.7 by 50.2 gives _r99x50p. A dot counts only in the last path segment, so
// "v1.2/picture" has no extension and gives no address, just as an empty url does.
TEST(NetworkEngine, ThumbnailAddressPutsTheSizeBeforeTheExtension) {
    const struct {
        std::string url;
        double width;
        double height;
        std::optional<std::string> expected;
    } cases[] = {
        {"http://pics.example/b.jpg", 160.0, 120.9, "http://pics.example/b_r160x120p.jpg"},
        {"http://pics.example/a b.png", 99.7, 50.2, "http://pics.example/a%20b_r99x50p.png"},
        {"http://pics.example/v1.2/picture", 10, 10, std::nullopt},
        {"", 10, 10, std::nullopt},
    };
    for (const auto& [url, width, height, expected] : cases) {
        EXPECT_EQ(VornNetworkEngine::thumbnailUrl(url, width, height), expected) << url;
    }
}

// Gives each test an engine with its cache switched on, a refresh picture in the bundle and a test
// server. The engine is the fixture's own rather than the shared one, which would outlive the
// server.
class NetworkEnginePictureTest : public testing::NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        bundle_.write("press-refresh.png", kRefreshPicture);
        // The static address builders read the remembered host, while engine_ gets its host
        // directly; both have to name this test's server.
        VornNetworkEngine::sharedEngine(server_.hostName() + "/Vornia");
        engine_ = std::make_shared<VornNetworkEngine>(server_.hostName() + "/Vornia");
        engine_->useCache();
    }
    void TearDown() override {
        // Lets go of the engine before the base class takes down the environment it works in.
        engine_.reset();
        NetTest::TearDown();
    }

    SimpleResult authCode() {
        std::optional<SimpleResult> delivered;
        engine_->getAuthCodeImage([&](const SimpleResult& result) { delivered = result; });
        runUntil([&] { return delivered.has_value(); });
        // A failed assertion inside runUntil() returns only from that function, so delivered may
        // still be empty here. The default result then lets the caller's checks fail in the
        // ordinary way instead of reading an empty optional.
        return delivered.value_or(SimpleResult{});
    }

    // Both pictures are only the PNG signature followed by a word. The differing words let a test
    // tell a fetched picture from the one in the bundle.
    static constexpr char kPicture[] = "\x89PNG\r\n\x1a\ncaptcha";
    static constexpr char kRefreshPicture[] = "\x89PNG\r\n\x1a\nrefresh";
    std::shared_ptr<VornNetworkEngine> engine_;
};

TEST_F(NetworkEnginePictureTest, AuthCodeIsAlwaysFetchedAfresh) {
    // A copy the cache would count as fresh for an hour.
    server_.serve("/Vornia/tabs_captcha",
                  testing::Reply{200, kPicture, "image/png", {{"Cache-Control", "max-age=3600"}}, {}, false});
    // The first round would fill the cache. If the second were answered from it, the server would
    // have counted one request instead of two.
    for (int round = 0; round < 2; ++round) {
        const SimpleResult result = authCode();
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(*std::any_cast<std::string>(&result.jsonObj), kPicture);
    }
    EXPECT_EQ(server_.requestsFor("/Vornia/tabs_captcha").size(), 2u);
}

// Both failures give status 0 together with the refresh picture from the bundle, so the caller has
// something to show; only the message tells a reply without a picture from a failed request.
// Unlike a reply that cannot be parsed, jsonObj is filled here despite the status.
TEST_F(NetworkEnginePictureTest, MissingAuthCodeGivesTheRefreshPictureAndAMessage) {
    const struct {
        int status;
        std::string_view message;
    } cases[] = {
        {200, VornNetworkEngine::kNoAuthCodeMessage},  // a reply that holds no picture
        {404, VornNetworkEngine::kServerUnreachableMessage},
    };
    for (const auto& [status, message] : cases) {
        server_.serve("/Vornia/tabs_captcha",
                      testing::Reply{status, "no picture", "text/plain", {}, {}, false});
        const SimpleResult result = authCode();
        EXPECT_EQ(result.status, 0) << status;
        EXPECT_EQ(result.message, message) << status;
        EXPECT_EQ(*std::any_cast<std::string>(&result.jsonObj), kRefreshPicture) << status;
    }
}

TEST_F(NetworkEnginePictureTest, ThumbnailComesBackWithTheCallersTag) {
    server_.serve("/pics/b_r160x120p.jpg", kPicture, "image/jpeg");
    std::vector<std::pair<std::string, std::string>> delivered;
    // The tag is made a std::string explicitly: a plain literal would be stored in the std::any as
    // a const char*, and the cast in the callback would then give null.
    engine_->getImageFromUrlWithSR(std::string("row 3"), server_.url("/pics/b.jpg"), 160.0, 120.9,
                                   [&](const std::string& picture, const std::any& tag) {
                                       delivered.emplace_back(picture, *std::any_cast<std::string>(&tag));
                                   });
    runUntil([&] { return !delivered.empty(); });
    EXPECT_EQ(delivered.front(), std::make_pair(std::string(kPicture), std::string("row 3")));
}

TEST_F(NetworkEnginePictureTest, FailedThumbnailDeliversNothing) {
    int delivered = 0;
    engine_->getImageFromUrl(server_.url("/pics/missing.jpg"), 10, 10,
                             [&](const std::string&) { ++delivered; });
    // An empty url has no thumbnail address, so this call sends nothing, and the wait below
    // expects exactly one request at the server.
    engine_->getImageFromUrl("", 10, 10, [&](const std::string&) { ++delivered; });
    runUntil([&] { return server_.requestCount() == 1 && engine_->waitingGetCount() == 0; });
    // Gives a callback that is already queued its chance to run; otherwise a count of zero could
    // just mean that the test looked too early.
    drain();
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(server_.requests().at(0).path, "/pics/missing_r10x10p.jpg");
}

class DocumentsPathTest : public testing::EnvironmentTest {};

// Only a plain file name is accepted. Names with a slash are refused even when they would stay
// inside the folder, as "sub/a" would, and so are the empty name, "." and "..".
TEST_F(DocumentsPathTest, NamesStayInsideTheDocumentsFolder) {
    const std::string documents = platform::FileManager::defaultManager().documentsDirectory();
    // The unqualified FileManager is the one in namespace vorn; the expected folder comes from the
    // platform's class of the same name.
    EXPECT_EQ(FileManager::defaultManager().getPath("a"), documents + "/a");
    for (const char* name : {"", ".", "..", "../a", "/etc/passwd", "sub/a"}) {
        EXPECT_EQ(FileManager::defaultManager().getPath(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace vorn
