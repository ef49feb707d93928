// The demo server in-process on a free port, with a small fixtures folder of the test's own.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/DemoServer.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n-rest-of-a-picture";

class DemoServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures_.write("tabs_getAnimation.action.json",
                        R"({"interval": "3", "imageURL": ["${SERVER}/a.png"]})");
        fixtures_.write("forum_getSectionList.action.json", R"({"pageList": [], "count": 0})");
        fixtures_.write("tabs_getWelcomeWords.action.json", R"({"content": "default"})");
        fixtures_.write("tabs_getWelcomeWords.action/customizeTabId=1004.json", R"({"content": "欢迎"})");
        fixtures_.write("tabs_getWelcomeWords.action/current=2.json", R"({"content": "page two"})");
        fixtures_.write("broken.action.json", "{not json");
        fixtures_.write("pictures/tea.png", std::string(kPng));
        server_.start();
    }

    httplib::Result get(const std::string& target) { return client().Get(target.c_str()); }

    httplib::Client client() { return httplib::Client(std::string(kListenHost), server_.port()); }

    // The server writes a request's line once its reply has gone out, so a test waits for the line.
    std::vector<std::string> logLinesOnceThereAre(std::size_t count) {
        std::unique_lock lock(logMutex_);
        logged_.wait_for(lock, std::chrono::seconds(10), [&] { return log_.size() >= count; });
        return log_;
    }

    std::string lastLogLine() {
        const auto lines = logLinesOnceThereAre(++requestsSent_);
        return lines.empty() ? std::string() : lines.back();
    }

    testing::TempFolder fixtures_;
    testing::TempFolder uploads_;
    std::mutex logMutex_;
    std::condition_variable logged_;
    std::vector<std::string> log_;
    std::size_t requestsSent_ = 0;
    DemoServer server_{{fixtures_.path(), uploads_.path(), 0}, [this](const std::string& line) {
                           {
                               const std::lock_guard lock(logMutex_);
                               log_.push_back(line);
                           }
                           logged_.notify_all();
                       }};
};

TEST_F(DemoServerTest, ActionRepliesComeFromTheFixtureTheParametersChoose) {
    struct Case {
        std::string target;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/Vornia/tabs_getWelcomeWords.action?jsoncallback=vorniacallback&appId=1001",
         R"(vorniacallback({"content":"default"}))"},
        {"/Vornia/tabs_getWelcomeWords.action?customizeTabId=1004&jsoncallback=vorniacallback",
         "vorniacallback({\"content\":\"欢迎\"})"},
        // customizeTabId is tried before current, but only where it has a file.
        {"/Vornia/tabs_getWelcomeWords.action?customizeTabId=9&current=2&jsoncallback=vorniacallback",
         R"(vorniacallback({"content":"page two"}))"},
        {"/Vornia/tabs_getWelcomeWords.action?customizeTabId=1004&current=2&jsoncallback=vorniacallback",
         "vorniacallback({\"content\":\"欢迎\"})"},
        // A value that is no plain file name is never looked up.
        {"/Vornia/tabs_getWelcomeWords.action?customizeTabId=..%2F..%2Fetc&jsoncallback=vorniacallback",
         R"(vorniacallback({"content":"default"}))"},
        // The push registration names no callback and strips "null(" and ")".
        {"/Vornia/tabs_getWelcomeWords.action?uuid=abc_1001", R"(null({"content":"default"}))"},
    };
    for (const auto& [target, body] : cases) {
        SCOPED_TRACE(target);
        const auto result = get(target);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, body);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=UTF-8");
    }
}

TEST_F(DemoServerTest, FixturesNameTheServerByItsOwnAddress) {
    const auto result = get("/Vornia/tabs_getAnimation.action?projectId=1001&jsoncallback=vorniacallback");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body,
              "vorniacallback({\"interval\":\"3\",\"imageURL\":[\"" + server_.baseAddress() + "/a.png\"]})");
}

TEST_F(DemoServerTest, RequestsThatHaveNoReplyFailWithAReasonInTheLog) {
    struct Case {
        std::string target;
        int status;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"/Vornia/tabs_unknown.action?jsoncallback=vorniacallback", 404,
         "GET /Vornia/tabs_unknown.action?jsoncallback=vorniacallback 404 (no reply for "
         "tabs_unknown.action)"},
        {"/Vornia/pictures", 404, "GET /Vornia/pictures 404 (no reply for pictures)"},
        {"/elsewhere", 404, "GET /elsewhere 404 (nothing at /elsewhere)"},
        {"/Vornia/broken.action", 500, "GET /Vornia/broken.action 500 (not valid JSON: "},
        {"/Vornia/forum_getSectionList.action?jsoncallback=alert(1)", 400,
         "GET /Vornia/forum_getSectionList.action?jsoncallback=alert(1) 400 (jsoncallback must be a plain "
         "name)"},
    };
    for (const auto& [target, status, logged] : cases) {
        SCOPED_TRACE(target);
        const auto result = get(target);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, status);
        const auto line = lastLogLine();
        EXPECT_EQ(line.rfind(logged, 0), 0u) << line;
    }
}

TEST_F(DemoServerTest, LogsOneLinePerRequestWithoutSecrets) {
    ASSERT_TRUE(
        get("/Vornia/tabs_memberLogin.action?userName=li&password=hunter22&token=abcdef&projectId=1001"));
    ASSERT_TRUE(get("/Vornia/tabs_firstInstall.action?uuid=abcdef_1001&token=abcdef_1001&platform=2"));
    const auto lines = logLinesOnceThereAre(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0].rfind(
            "GET /Vornia/tabs_memberLogin.action?userName=li&password=***&token=***&projectId=1001 404", 0),
        0u);
    EXPECT_EQ(lines[1].rfind("GET /Vornia/tabs_firstInstall.action?uuid=***&token=***&platform=2 404", 0),
              0u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
    }
}

TEST_F(DemoServerTest, UploadedPictureIsKeptUnderANameOfItsOwnAndServedBack) {
    const httplib::MultipartFormDataItems parts = {
        {"file", std::string(kPng), "../../uploadFeedbackImage.png", "image/png"},
        {"appId", "1001", "", ""},
        {"token", "abcdef", "", ""},
    };
    const auto result = client().Post("/Vornia/imageUpload_uploadImage.action", parts);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    const auto reply = nlohmann::json::parse(result->body);
    EXPECT_EQ(reply["status"], true);
    const std::string url = reply["url"];
    const auto prefix = server_.baseAddress() + "/Vornia/uploads/";
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    const auto name = url.substr(prefix.size());
    EXPECT_TRUE(platform::regexMatches(name, "[0-9a-f]{32}\\.png")) << name;

    const auto servedBack = get(url.substr(server_.baseAddress().size()));
    ASSERT_TRUE(servedBack);
    EXPECT_EQ(servedBack->status, 200);
    EXPECT_EQ(servedBack->body, kPng);
    EXPECT_EQ(servedBack->get_header_value("Content-Type"), "image/png");
    for (const auto& line : logLinesOnceThereAre(2)) {
        EXPECT_EQ(line.find("abcdef"), std::string::npos) << line;
    }
}

TEST_F(DemoServerTest, UploadsThatAreNoPictureAreRefused) {
    struct Case {
        std::string name;
        httplib::MultipartFormDataItems parts;
    };
    const std::vector<Case> cases = {
        {"not a picture",
         {{"file", "<script>alert(1)</script>", "a.png", "image/png"}, {"appId", "1001", "", ""}}},
        {"no file part", {{"appId", "1001", "", ""}}},
        {"empty file", {{"file", "", "a.png", "image/png"}}},
    };
    for (const auto& [name, parts] : cases) {
        SCOPED_TRACE(name);
        const auto result = client().Post("/Vornia/imageUpload_uploadImage.action", parts);
        ASSERT_TRUE(result);
        const auto reply = nlohmann::json::parse(result->body);
        EXPECT_EQ(reply["status"], false);
        EXPECT_FALSE(std::string(reply["msg"]).empty());
    }
    EXPECT_TRUE(platform::FileManager::defaultManager().contentsOfDirectory(uploads_.path()).empty());
}

TEST_F(DemoServerTest, PicturesAreServedInEverySizeTheAppAsksFor) {
    for (const std::string name : {"tea.png", "tea_r160x120.png"}) {
        const auto result = get("/Vornia/pictures/" + name);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << name;
        EXPECT_EQ(result->body, kPng) << name;
    }
    for (const std::string name : {"other.png", "tea.txt", "..%2Ftea.png"}) {
        const auto result = get("/Vornia/pictures/" + name);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404) << name;
    }
}

}  // namespace
}  // namespace vorn::demo
