#include "Classes/Vornia_Foundation/Server/FileManager.h"
#include "Classes/Vornia_Foundation/Server/VornNetworkEngine.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Value.h"
#include "tests/Net/NetTest.h"

namespace vorn {
namespace {

using platform::Dictionary;

TEST(NetworkEngine, SharedEngineKeepsTheFirstButRemembersTheLastHost) {
    const auto first = VornNetworkEngine::sharedEngine("a.example/Vornia");
    EXPECT_EQ(VornNetworkEngine::sharedEngine("b.example/Vornia"), first);
    EXPECT_EQ(VornNetworkEngine::getRemoteHost(), "b.example/Vornia");
    EXPECT_EQ(first->cacheMemoryCost(), 500u);
}

TEST(NetworkEngine, AddressesEscapeWhatCallersHandOver) {
    VornNetworkEngine::sharedEngine("h.example/Vornia");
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
    EXPECT_EQ(*std::any_cast<Dictionary>(&good.jsonObj), (Dictionary{{"status", 1}, {"x", "y"}}));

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
    std::vector<SimpleResult> results;
    engine->submitTabRequestByTabName("tabs_getList", "customizeTabId=3", "current=1",
                                      [&](const SimpleResult& result) { results.push_back(result); });
    engine->submitTabRequestByTabName("tabs_missing", "1", "",
                                      [&](const SimpleResult& result) { results.push_back(result); });
    runUntil([&] { return results.size() == 2; });

    const auto sent = server_.requestsFor("/Vornia/tabs_getList.action");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("current"), "1");
    EXPECT_EQ(sent[0].queryValue("jsoncallback"), "vorniacallback");
    int succeeded = 0;
    for (const SimpleResult& result : results) {
        succeeded += static_cast<int>(result.status);
        EXPECT_TRUE(result.status == 1 || result.message == "网络连接出现问题。请稍后再试");
    }
    EXPECT_EQ(succeeded, 1);
}

class DocumentsPathTest : public testing::EnvironmentTest {};

TEST_F(DocumentsPathTest, NamesStayInsideTheDocumentsFolder) {
    const std::string documents = platform::FileManager::defaultManager().documentsDirectory();
    EXPECT_EQ(FileManager::defaultManager().getPath("a"), documents + "/a");
    for (const char* name : {"", ".", "..", "../a", "/etc/passwd", "sub/a"}) {
        EXPECT_EQ(FileManager::defaultManager().getPath(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace vorn
