// The demo's microblog services: the login page's redirect with a code or the cancel code, the code's
// one exchange for a token, and posts kept for the run's timeline.
#include <gtest/gtest.h>
#include <httplib.h>

#include "apps/vornia-demo-server/DemoServer.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// Tests the microblog login and posting over real HTTP, with a DemoServer started for each test.
// The path through the helpers is that of a login: authorize gets the redirect, codeOf cuts the
// code out of it, and tokenFor exchanges the code for the token that posts and the timeline need.
// The address here is registered for both applications and has to match the percent-encoded one
// that authorize sends.
constexpr const char* kRedirect = "https://tea.example/cb";

class MicroblogServicesTest : public ::testing::Test {
  protected:
    // The applications file is written before the server starts. Client 111 is registered only
    // under weibo and 222 only under tqq, which lets a test try an id with the wrong service.
    void SetUp() override {
        fixtures_.write(
            "microblog-apps.json",
            Dictionary{{"weibo", {{"111", {{"client_secret", "s1"}, {"redirect_uri", kRedirect}}}}},
                       {"tqq", {{"222", {{"client_secret", "s2"}, {"redirect_uri", kRedirect}}}}}}
                .dump());
        server_.start();
    }

    // Makes a new client for each request, so nothing is carried from one to the next but what a
    // test passes itself. The port is asked of the server, as the setup gives 0 for it.
    httplib::Client client() { return httplib::Client(std::string(kListenHost), server_.port()); }

    // The redirect the login page sends the browser to, after the decision.
    std::string authorize(const std::string& service, const std::string& clientId,
                          const std::string& decision) {
        const std::string prefix = service == "weibo" ? "/weibo/2/oauth2/" : "/tqq/cgi-bin/oauth2/";
        // An empty decision is left out of the query altogether. The client does not follow
        // redirects unless told to, so the 302 and its Location arrive here.
        auto reply =
            client().Get((prefix + "authorize?client_id=" + clientId +
                          "&response_type=code&redirect_uri=https%3A%2F%2Ftea.example%2Fcb&state=s7" +
                          (decision.empty() ? "" : "&decision=" + decision))
                             .c_str());
        EXPECT_TRUE(reply);
        // Any other outcome is returned as text, such as "status 400", so a test can compare
        // refusals and redirects in the same way.
        if (!reply || reply->status != 302) {
            return reply ? "status " + std::to_string(reply->status) : "none";
        }
        return reply->get_header_value("Location");
    }
    // Takes the text between "code=" and the next '&': ".../cb?code=abc&state=s7" gives "abc". Use
    // it only on an allowed redirect, as the cancel redirect's "error_code=" would match as well.
    static std::string codeOf(const std::string& location) {
        const auto start = location.find("code=") + 5;
        return location.substr(start, location.find('&', start) - start);
    }
    Dictionary post(const std::string& path, const httplib::Params& form, int expectedStatus = 200) {
        auto reply = client().Post(path.c_str(), form);
        EXPECT_TRUE(reply);
        if (!reply) {
            return {};
        }
        EXPECT_EQ(reply->status, expectedStatus) << reply->body;
        // Parsing with exceptions turned off: a body that is not JSON gives a discarded value and
        // does not throw.
        return Dictionary::parse(reply->body, nullptr, false);
    }
    // A refused exchange has no access_token in its reply and so returns an empty string.
    std::string tokenFor(const std::string& code, int expectedStatus = 200) {
        return post("/weibo/2/oauth2/access_token",
                    {{"client_id", "111"},
                     {"client_secret", "s1"},
                     {"grant_type", "authorization_code"},
                     {"redirect_uri", kRedirect},
                     {"code", code}},
                    expectedStatus)
            .value("access_token", "");
    }

    testing::TempFolder fixtures_;
    testing::TempFolder uploads_;
    // Declared after both folders, since its setup needs their paths; it is also destroyed before
    // them.
    DemoServer server_{{fixtures_.path(), uploads_.path(), 0}, [](const std::string&) {
                       }};
};

TEST_F(MicroblogServicesTest, TheLoginPageRedirectsWithACodeOrTheCancelCodeOnlyToTheRegisteredAddress) {
    // Without a decision the server answers with the page itself, whose body has to offer the
    // "allow" choice.
    auto page = client().Get(
        "/weibo/2/oauth2/"
        "authorize?client_id=111&response_type=code&redirect_uri=https%3A%2F%2Ftea.example%2Fcb");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("decision=allow"), std::string::npos);

    const std::string allowed = authorize("weibo", "111", "allow");
    EXPECT_TRUE(allowed.starts_with(std::string(kRedirect) + "?code=")) << allowed;
    EXPECT_TRUE(allowed.ends_with("&state=s7")) << allowed;
    const std::string denied = authorize("tqq", "222", "deny");
    EXPECT_NE(denied.find("error_code=21330"), std::string::npos) << denied;
    EXPECT_EQ(authorize("weibo", "999", "allow"), "status 400");
    EXPECT_EQ(authorize("weibo", "222", "allow"), "status 400");  // another service's application
}

TEST_F(MicroblogServicesTest, ACodeServesOnceAndOnlyWithTheSecret) {
    const std::string code = codeOf(authorize("weibo", "111", "allow"));
    // The wrong secret is tried first with a good code. The exchange after it succeeds with that
    // same code, so a failed attempt does not use the code up.
    post("/weibo/2/oauth2/access_token",
         {{"client_id", "111"},
          {"client_secret", "wrong"},
          {"grant_type", "authorization_code"},
          {"redirect_uri", kRedirect},
          {"code", code}},
         401);
    const std::string token = tokenFor(code);
    EXPECT_EQ(token.size(), 40U);
    // The code has now been exchanged, so a second try is refused even with the right secret.
    EXPECT_EQ(tokenFor(code, 400), "");
}

TEST_F(MicroblogServicesTest, PostsNeedATokenAndShowInTheTimeline) {
    const std::string token = tokenFor(codeOf(authorize("weibo", "111", "allow")));
    post("/weibo/2/statuses/update.json", {{"access_token", "forged"}, {"status", "茶"}}, 400);
    // A text of nothing but a blank is refused although the token is good.
    post("/weibo/2/statuses/update.json", {{"access_token", token}, {"status", " "}}, 400);
    EXPECT_EQ(
        post("/weibo/2/statuses/update.json", {{"access_token", token}, {"status", "龙井上市"}})["text"],
        "龙井上市");
    // Each part is name, content, file name and content type; the plain fields leave the last two
    // empty. The picture is two bytes and the four letters "jpeg", which gives the 6 expected as
    // pic_bytes.
    const httplib::MultipartFormDataItems parts = {{"access_token", token, "", ""},
                                                   {"status", "新茶", "", ""},
                                                   {"pic", "\xff\xd8jpeg", "pic.jpg", "image/jpeg"}};
    auto uploaded = client().Post("/weibo/2/statuses/upload.json", parts);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->status, 200) << uploaded->body;

    auto timeline = client().Get(("/weibo/2/statuses/user_timeline.json?access_token=" + token).c_str());
    ASSERT_TRUE(timeline);
    const Dictionary statuses = Dictionary::parse(timeline->body)["statuses"];
    // Two refused and two accepted posts were sent, and only the accepted ones are kept, the
    // newest first.
    ASSERT_EQ(statuses.size(), 2U);
    EXPECT_EQ(statuses[0]["text"], "新茶");
    EXPECT_EQ(statuses[0]["pic_bytes"], 6);
    EXPECT_EQ(statuses[1]["text"], "龙井上市");
}

}  // namespace
}  // namespace vorn::demo
