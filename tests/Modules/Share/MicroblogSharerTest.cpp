// The two microblog sharers against services on loopback: the compose screen's limits, the web login
// with its redirect, the token exchange, the posts with their parameters, the results and the logout.
#include <gtest/gtest.h>

#include "Library/RShareKit/RShareAction.h"
#include "Library/RShareKit/Sharer/Microblog/LoginPageAnswer.h"
#include "Library/RShareKit/Sharer/Microblog/OAuthLogin.h"
#include "Library/RShareKit/Sharer/Sina/RSinaSharer.h"
#include "Library/RShareKit/Sharer/Tencent/RTencentSharer.h"
#include "Library/RShareKit/SharerClasses.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Share/ShareKitTest.h"
#include "tests/Support/RepeatedText.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {
namespace {

using sharekit::OAuthLogin;
using sharekit::OAuthLoginStore;
using sharekit::RSinaSharer;
using sharekit::RTencentSharer;

// Both services are set up with this address. The login page catches the navigation to it and
// reads the answer from its query, so nothing has to be served there.
constexpr const char* kRedirect = "https://tea.example/oauth/callback";
// The two services name the user differently: this one by uid, the other by openid and name. The
// tests expect 5008 and tea as user ids.
constexpr const char* kSinaToken = R"({"access_token":"sina-token-1","expires_in":3600,"uid":"5008"})";
constexpr const char* kTencentToken =
    R"({"access_token":"tqq-token-1","expires_in":3600,"openid":"OPEN1","name":"tea"})";

// Runs both services on one loopback server under separate path prefixes. The sharers find their
// keys, redirect and service base in the settings that SetUp writes, so these must be in place
// before a sharer is made.
class MicroblogSharerTest : public ShareKitTest {
  protected:
    void SetUp() override {
        ShareKitTest::SetUp();
        // One service base ends in a slash and the other does not, yet the tests expect plain
        // joined paths from both. The picture and text posts have different client addresses, so a
        // test can tell which setting was used.
        platform::writePropertyList(bundle_.file("Settings.plist"),
                                    {{"WeChatAppId", kTestWeChatAppId},
                                     {"SinaWeiboAppKey", "4302916578"},
                                     {"SinaWeiboAppSecret", "sina-secret"},
                                     {"SinaWeiboRedirectURI", kRedirect},
                                     {"SinaWeiboServiceBase", server_.url("/weibo")},
                                     {"TencentWeiboAppKey", "562940487"},
                                     {"TencentWeiboAppSecret", "tqq-secret"},
                                     {"TencentWeiboRedirectURI", kRedirect},
                                     {"TencentWeiboServiceBase", server_.url("/tqq/")},
                                     {"TencentWeiboPictureClientIP", "10.0.0.8"},
                                     {"TencentWeiboTextClientIP", "10.0.0.9"}});
        writeSharers({{"RAlbumSharer", "相册"}, {"RSinaSharer", "新浪微博"}, {"RTencentSharer", "腾讯微博"}});
        // These are the replies of a service that accepts everything. A test that needs a refusal
        // sets another answer for the same path afterwards.
        server_.serve("/weibo/2/oauth2/access_token", kSinaToken, "application/json");
        server_.serve("/weibo/2/statuses/update.json", R"({"id":1,"text":"t"})", "application/json");
        server_.serve("/weibo/2/statuses/upload.json", R"({"id":2,"text":"t"})", "application/json");
        server_.serve("/tqq/cgi-bin/oauth2/access_token", kTencentToken, "application/json");
        server_.serve("/tqq/api/t/add", R"({"ret":0,"msg":"ok","data":{"id":"1"}})", "application/json");
        server_.serve("/tqq/api/t/add_pic", R"({"ret":0,"msg":"ok","data":{"id":"2"}})", "application/json");
    }

    // Gives null when the class made under that name is not a Sharer. Asking for the common base
    // class lets one test loop over both services by name.
    template <typename Sharer>
    std::shared_ptr<Sharer> make(const std::string& className) {
        return std::dynamic_pointer_cast<Sharer>(sharekit::createSharer(className));
    }

    // A login kept from an earlier run, valid for `seconds` more (negative: run out that long ago).
    void keepLogin(const std::string& record, double seconds) {
        OAuthLogin login;
        login.accessToken = "kept-token";
        login.userId = "5008";
        // Counted from the run loop's clock and not from the system's. The seconds are a signed
        // double until the cast, so -60 gives a moment one minute in the past.
        login.expirationDate = platform::RunLoop::main().clock().wallNow() +
                               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(seconds));
        OAuthLoginStore(record).save(login);
    }

    // Opens the compose screen of `sharer` for the text and picture, as the menu does.
    void openShare(sharekit::MicroblogComposeSharer& sharer, const std::string& text,
                   const platform::ImagePtr& picture = nullptr) {
        // Content goes in first and share() then starts the sharing. Settling does not let the
        // delay before a login page pass, so tests that expect one advance the clock afterwards.
        sharer.shareWithTextAndImage("新茶", text, picture);
        sharer.share({{"type", "1"}, {"scene", "1"}});
        settle();
    }

    // Runs the loop until `done` holds (a reply reached the sharer), then lets timers of `seconds` pass.
    void waitFor(const std::function<bool()>& done, double seconds = 0) {
        // A failed assertion leaves just this helper. After a timeout the calling test goes on,
        // and its next checks report failures of their own.
        ASSERT_TRUE(platform::RunLoop::main().runUntil(done, platform::Duration(10.0)));
        settle();
        // Timers that fire while time advances can queue further work, hence the second settling.
        if (seconds > 0) {
            advance(seconds);
            settle();
        }
    }

    static bool onWindow(RSinaSharer& sharer) { return sharer.view()->superview() != nullptr; }
    // Without an alert this is empty, so a wait can use a non-empty message as its sign that the
    // result has arrived.
    std::string alertMessage() const { return visibleAlert() ? visibleAlert()->message() : std::string(); }

    // The service's browser redirect to the login page's redirect address with `query` and the page's state.
    static bool redirect(sharekit::OAuthAuthorizePage& page, const std::string& query,
                         const std::string& state) {
        // Returns what the web view answers: false when the page kept the navigation for itself,
        // true when the address simply loads. The state is passed separately so that a test can
        // send a wrong one.
        return page.webView().loadRequest(std::string(kRedirect) + "?" + query + "&state=" + state,
                                          platform::WebNavigationType::FormSubmitted);
    }

    // As a member it exists before SetUp runs, which needs its address for the settings.
    TestHttpServer server_;
};

// A token granted for a long time is valid for that time, however long, and stays so once kept: the
// expiry is computed in checked seconds and held at the clock's last moment.
TEST_F(MicroblogSharerTest, ATokenOfAnyLifetimeRunsOutWhenItSays) {
    // The moment is fixed once and passed in, so the results do not depend on how long the test
    // takes.
    const OAuthLogin::Moment now = std::chrono::system_clock::now();
    const OAuthLogin::Moment inAYear = now + std::chrono::hours(24 * 365);
    // A year is 31,536,000 seconds, so 3600 has run out by then. 10000000000 seconds are about 317
    // years, more than a 64-bit count of nanoseconds can hold, so that expiry has to be capped
    // instead of wrapping into the past. A lifetime of 0 is invalid at once: the expiry moment
    // itself no longer counts as valid.
    const struct {
        const char* expiresIn;
        bool validNow;
        bool validInAYear;
    } cases[] = {
        {"3600", true, false}, {"10000000000", true, true}, {"9223372036854775807", true, true},
        {"0", false, false},   {"-5", false, false},        {"-9223372036854775808", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiresIn);
        // The lifetime is pasted in as a bare JSON number, so the parser sees the largest and
        // smallest 64-bit integers exactly.
        const auto reply = platform::Dictionary::parse(
            std::string(R"({"access_token":"t","uid":"5008","expires_in":)") + c.expiresIn + "}");
        const auto login = OAuthLogin::fromTokenReply(reply, now);
        ASSERT_TRUE(login);
        EXPECT_EQ(login->isValid(now), c.validNow);
        EXPECT_EQ(login->isValid(inAYear), c.validInAYear);
        const OAuthLoginStore store("SinaWeiboAuthData");
        store.save(*login);
        // The loaded copy must give the same answers, because converting an extreme date for
        // storage and back is a second place where it could be lost.
        const auto kept = store.load();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->isValid(now), c.validNow);
        EXPECT_EQ(kept->isValid(inAYear), c.validInAYear);
    }
}

// The limit is 140 units for text alone and 110 beside a picture. A Chinese character counts as
// one unit and a Latin letter as half, so 280 letters just fit and 281 do not.
TEST_F(MicroblogSharerTest, TheSendButtonFollowsTheLimitOfThePicture) {
    keepLogin("SinaWeiboAuthData", 3600);
    // One sharer serves all the cases. Text without a picture follows text with one, so opening a
    // share must also bring the limit back from 110 to 140.
    auto sharer = make<RSinaSharer>("RSinaSharer");
    ASSERT_TRUE(sharer);
    struct Case {
        std::string text;
        bool picture;
        std::string maxCount;
        bool enabled;
    };
    const Case cases[] = {
        {repeated("茶", 140), false, "140", true}, {repeated("茶", 141), false, "140", false},
        {repeated("茶", 110), true, "110", true},  {repeated("茶", 111), true, "110", false},
        {repeated("a", 280), false, "140", true},  {repeated("a", 281), false, "140", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        openShare(*sharer, c.text, c.picture ? smallPicture() : nullptr);
        EXPECT_EQ(sharer->maxCountLabel().text(), c.maxCount);
        EXPECT_EQ(sharer->doneButton().isEnabled(), c.enabled);
        // Compared with the kit's own counter, so the label and the rule behind the send button
        // cannot drift apart.
        EXPECT_EQ(sharer->countLabel().text(), std::to_string(sharekit::RSharer::getWordCount(c.text)));
        EXPECT_EQ(sharer->navigationItem().title(), "新浪微博");
    }
    // Without the picture, 111 to 140 units may go once the text changes; the maximum label stays.
    openShare(*sharer, repeated("茶", 120), smallPicture());
    EXPECT_FALSE(sharer->doneButton().isEnabled());
    sharer->removeButtonAction();
    EXPECT_TRUE(sharer->removeButton().isHidden());
    // This edit makes the sharer judge the text again: 121 units are over 110 but within 140.
    sharer->bodyTextView().insertText("茶");
    EXPECT_TRUE(sharer->doneButton().isEnabled());
    EXPECT_EQ(sharer->maxCountLabel().text(), "110");
    EXPECT_EQ(sharer->countLabel().text(), "121");
}

// Sends text alone and then text with a picture, which go to different addresses of the service,
// and checks the parameters of both.
TEST_F(MicroblogSharerTest, AKeptLoginPostsTheTextOrThePictureAndSaysSo) {
    keepLogin("SinaWeiboAuthData", 3600);
    auto sharer = make<RSinaSharer>("RSinaSharer");
    openShare(*sharer, "龙井上市");
    EXPECT_EQ(sharer->bodyTextView().text(), "龙井上市");
    EXPECT_TRUE(sharer->bodyTextView().isFirstResponder());
    // A login that is still valid leads straight to the compose screen.
    EXPECT_EQ(sharekit::visibleLoginPage(), nullptr);
    sharer->sendButtonAction();
    // The form is blocked while the post is under way, so the text cannot be changed or sent a
    // second time before the result.
    EXPECT_FALSE(sharer->formView().isUserInteractionEnabled());
    // The extra second gives the compose screen time to leave the window after the message
    // appears.
    waitFor([&] { return !alertMessage().empty(); }, 1);
    EXPECT_EQ(alertMessage(), "分享成功");
    EXPECT_FALSE(onWindow(*sharer));
    const auto posted = server_.requestsFor("/weibo/2/statuses/update.json");
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].method, "POST");
    EXPECT_EQ(posted[0].queryValue("status"), "龙井上市");
    EXPECT_EQ(posted[0].queryValue("access_token"), "kept-token");
    visibleAlert()->dismissWithClickedButtonIndex(0);

    openShare(*sharer, "新茶到了", smallPicture());
    sharer->sendButtonAction();
    // Waits for the upload itself to be recorded, since that request is what the next lines read.
    waitFor([&] { return server_.requestsFor("/weibo/2/statuses/upload.json").size() == 1; }, 1);
    const auto uploaded = server_.requestsFor("/weibo/2/statuses/upload.json")[0];
    // The picture post arrives as form fields with a file, so its text is read from the fields,
    // while the text post was read with queryValue.
    EXPECT_EQ(uploaded.fields.at("status"), "新茶到了");
    EXPECT_EQ(uploaded.fields.at("access_token"), "kept-token");
    ASSERT_TRUE(uploaded.files.contains("pic"));
    EXPECT_EQ(uploaded.files.at("pic").contentType, "image/jpeg");
    // JPEG does not keep the pixels exactly, so the picture is decoded and its width of 4 compared
    // instead of its bytes.
    EXPECT_EQ(platform::Image::fromData(uploaded.files.at("pic").content)->size().width, 4);
}

TEST_F(MicroblogSharerTest, AFailedPostKeepsTheScreenAndTheText) {
    keepLogin("SinaWeiboAuthData", 3600);
    // Replaces the success that SetUp served for this path.
    server_.answerWithStatus("/weibo/2/statuses/update.json", 500);
    auto sharer = make<RSinaSharer>("RSinaSharer");
    openShare(*sharer, "龙井上市");
    sharer->sendButtonAction();
    waitFor([&] { return !alertMessage().empty(); }, 1);
    EXPECT_EQ(alertMessage(), "分享失败");
    // After a failure the screen stays, its text is kept and the form accepts input again, so the
    // user can try once more without typing anew.
    EXPECT_TRUE(onWindow(*sharer));
    EXPECT_EQ(sharer->bodyTextView().text(), "龙井上市");
    EXPECT_TRUE(sharer->doneButton().isEnabled());
    EXPECT_TRUE(sharer->formView().isUserInteractionEnabled());

    // A text of blanks and line breaks only is never sent.
    visibleAlert()->dismissWithClickedButtonIndex(0);
    sharer->bodyTextView().setText(" \n \t");
    sharer->sendButtonAction();
    settle();
    // Still 1: the failed post from before is counted, and the blank text added nothing.
    EXPECT_EQ(server_.requestsFor("/weibo/2/statuses/update.json").size(), 1U);
}

// Follows one login from a token that has run out to a new one that is stored. Wrong or failed
// answers come first, so the single exchange counted at the end shows that none of them was taken
// for a code.
TEST_F(MicroblogSharerTest, AnExpiredLoginOpensTheLoginPageWhichClosesOnACodeAndStaysOnAnError) {
    keepLogin("SinaWeiboAuthData", -60);
    auto sharer = make<RSinaSharer>("RSinaSharer");
    openShare(*sharer, "龙井上市");
    // The login page opens a moment after the compose screen, so time has to advance before it can
    // be found.
    advance(1);
    settle();
    const auto page = sharekit::visibleLoginPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "新浪微博");
    const std::string address = page->webView().url();
    EXPECT_TRUE(
        address.starts_with(server_.url("/weibo/2/oauth2/authorize?client_id=4302916578&response_type=code")))
        << address;
    // The redirect address travels inside another address, so its colon and slashes must be
    // percent-encoded.
    EXPECT_NE(address.find("redirect_uri=https%3A%2F%2Ftea.example%2Foauth%2Fcallback"), std::string::npos);
    EXPECT_NE(address.find("display=mobile"), std::string::npos);
    // The page makes this value and accepts an answer only if it comes back unchanged, which ties
    // the answer to this login.
    EXPECT_EQ(page->state().size(), 32U);

    // Pages of the service itself load; a redirect with another state is ignored; an error stays.
    EXPECT_TRUE(page->webView().loadRequest(server_.url("/weibo/2/oauth2/authorize?x=1")));
    // False means that the page stopped the navigation, not that the login went ahead. Neither
    // this answer nor the error after it may lead to a token request.
    EXPECT_FALSE(redirect(*page, "code=stolen", "another-state"));
    EXPECT_FALSE(redirect(*page, "error=invalid&error_code=21327&error_description=expired", page->state()));
    advance(1);
    settle();
    EXPECT_EQ(sharekit::visibleLoginPage(), page);
    EXPECT_TRUE(server_.requestsFor("/weibo/2/oauth2/access_token").empty());
    // A look-alike address (another path or host) is no redirect.
    EXPECT_TRUE(
        page->webView().loadRequest("https://tea.example/oauth/callback2?code=x&state=" + page->state()));
    EXPECT_TRUE(
        page->webView().loadRequest("https://tea.example.evil/oauth/callback?code=x&state=" + page->state()));

    // Also stopped, like the ones before, but this time the code starts the token exchange.
    EXPECT_FALSE(redirect(*page, "code=abc123", page->state()));
    waitFor([&] { return sharer->sinaWeibo().isAuthValid(); }, 1);
    EXPECT_EQ(sharekit::visibleLoginPage(), nullptr);
    const auto exchanged = server_.requestsFor("/weibo/2/oauth2/access_token");
    // One exchange in all, although several addresses with a code were loaded.
    ASSERT_EQ(exchanged.size(), 1U);
    EXPECT_EQ(exchanged[0].method, "POST");
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"client_id", "4302916578"},
                                                          {"client_secret", "sina-secret"},
                                                          {"grant_type", "authorization_code"},
                                                          {"redirect_uri", kRedirect},
                                                          {"code", "abc123"}}) {
        EXPECT_EQ(exchanged[0].queryValue(name), value) << name;
    }
    // The login is kept in the keychain, not in the user defaults, and the compose screen shows.
    const auto kept = OAuthLoginStore("SinaWeiboAuthData").load();
    // A new store object reads the record back, so the login was really written and is not just
    // held by the sharer.
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->accessToken, "sina-token-1");
    EXPECT_EQ(kept->userId, "5008");
    EXPECT_TRUE(
        platform::isAbsent(platform::UserDefaults::standardUserDefaults().objectForKey("SinaWeiboAuthData")));
    EXPECT_EQ(sharer->getUserId(), "5008");
    EXPECT_TRUE(onWindow(*sharer));
    EXPECT_TRUE(sharer->bodyTextView().isFirstResponder());
}

// The back button is the skin's picture or, in a skin without one (as here), the back text.
TEST_F(MicroblogSharerTest, TheCancelCodeOrTheBackButtonEndsTheShare) {
    auto sharer = make<RSinaSharer>("RSinaSharer");
    // The assertion inside returns from the lambda alone; the test itself goes on.
    const auto tapBack = [](platform::ViewController& screen) {
        const auto& item = screen.navigationItem().leftBarButtonItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->customView()->displayedText(), " 返回");
        EXPECT_TRUE(platform::tap(*item->customView()));
    };
    // The same sharer is used for both rounds, so a cancelled login must leave it fit for another
    // share.
    for (const bool byCode : {true, false}) {
        SCOPED_TRACE(byCode);
        openShare(*sharer, "龙井上市");
        advance(1);
        settle();
        const auto page = sharekit::visibleLoginPage();
        ASSERT_TRUE(page);
        if (byCode) {
            // This error closes the login page, while the error code in the test above left it
            // open: the code decides, not the mere presence of an error.
            redirect(*page, "error=access_denied&error_code=21330", page->state());
        } else {
            tapBack(*page);
        }
        advance(1);
        settle();
        EXPECT_EQ(sharekit::visibleLoginPage(), nullptr);
        // Cancelling the login ends the whole share, so the compose screen underneath goes as
        // well.
        EXPECT_FALSE(onWindow(*sharer));
    }
    EXPECT_TRUE(server_.requestsFor("/weibo/2/oauth2/access_token").empty());

    // The login is stored after the sharer was made and is found all the same, because the stored
    // record is looked up when a share opens.
    keepLogin("SinaWeiboAuthData", 3600);
    openShare(*sharer, "龙井上市");
    ASSERT_TRUE(onWindow(*sharer));
    tapBack(*sharer);
    advance(1);
    EXPECT_FALSE(onWindow(*sharer));
}

TEST_F(MicroblogSharerTest, LoggingOutForgetsTheLoginSoTheNextShareAsksAgain) {
    keepLogin("SinaWeiboAuthData", 3600);
    keepLogin("TencentWeiboAuthData", 3600);
    // One call clears the records of both services.
    sharekit::RShareAction::defaultAction().logoutAllAuthorize();
    EXPECT_FALSE(OAuthLoginStore("SinaWeiboAuthData").load());
    EXPECT_FALSE(OAuthLoginStore("TencentWeiboAuthData").load());
    for (const std::string className : {"RSinaSharer", "RTencentSharer"}) {
        SCOPED_TRACE(className);
        auto sharer = make<sharekit::MicroblogComposeSharer>(className);
        openShare(*sharer, "龙井上市");
        advance(1);
        settle();
        const auto page = sharekit::visibleLoginPage();
        ASSERT_TRUE(page);
        // Closes the page, so that the next service in the loop begins with no login page showing.
        page->cancelButtonAction();
        advance(1);
        settle();
    }
}

// The menu, the dispatcher and the product detail each keep sharers of their own: signing out through
// one reaches a sharer another made, which asks for a login again instead of posting.
TEST_F(MicroblogSharerTest, ASignOutThroughAnotherOwnerStopsASharerThatHadLoggedIn) {
    const std::vector<std::pair<std::string, std::string>> services = {
        {"RSinaSharer", "/weibo/2/statuses/update.json"}, {"RTencentSharer", "/tqq/api/t/add"}};
    for (const auto& [className, postPath] : services) {
        SCOPED_TRACE(className);
        // Both logins are stored again in each round, because the sign-out in the round before
        // removed both.
        keepLogin("SinaWeiboAuthData", 3600);
        keepLogin("TencentWeiboAuthData", 3600);
        auto sharer = make<sharekit::MicroblogComposeSharer>(className);
        openShare(*sharer, "龙井上市");
        ASSERT_EQ(sharekit::visibleLoginPage(), nullptr);  // logged in: the compose screen shows

        // The sign-out goes through the shared dispatcher while this sharer's compose screen is
        // open with a login it has already accepted.
        sharekit::RShareAction::defaultAction().logoutAllAuthorize();
        // Tries both ways of sending. Each has to check the login again at that moment instead of
        // relying on what held when the screen opened.
        sharer->sendButtonAction();
        sharer->sendDirectly();
        settle();
        EXPECT_TRUE(server_.requestsFor(postPath).empty());
        auto page = sharekit::visibleLoginPage();
        ASSERT_TRUE(page);
        page->cancelButtonAction();
        advance(1);
        settle();

        // The next share on the same sharer must ask for a login too, so the sign-out outlasts the
        // cancelled attempt.
        openShare(*sharer, "新茶到了");
        advance(1);
        settle();
        page = sharekit::visibleLoginPage();
        ASSERT_TRUE(page);
        page->cancelButtonAction();
        advance(1);
        settle();
        EXPECT_TRUE(server_.requestsFor(postPath).empty());
    }
}

// Takes the second service through login, a picture post and a refused text post with one sharer,
// so the later steps rest on the token obtained in the first.
TEST_F(MicroblogSharerTest, TheTencentSharerLogsInAndPostsThroughItsEngine) {
    auto sharer = make<RTencentSharer>("RTencentSharer");
    ASSERT_TRUE(sharer);
    openShare(*sharer, "龙井上市", smallPicture());
    advance(1);
    settle();
    const auto page = sharekit::visibleLoginPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "腾讯微博");
    EXPECT_TRUE(
        page->webView().url().starts_with(server_.url("/tqq/cgi-bin/oauth2/authorize?client_id=562940487")));
    redirect(*page, "code=t-code", page->state());
    // The page's answer brings just a code; the login counts once the token reply has arrived and
    // been taken in.
    waitFor([&] { return !sharer->weiboEngine().isAuthorizeExpired(); }, 1);
    // The user id is the name from the token reply and not the openid, which goes out with the
    // post instead.
    EXPECT_EQ(sharer->getUserId(), "tea");
    EXPECT_EQ(OAuthLoginStore("TencentWeiboAuthData").load()->accessToken, "tqq-token-1");
    EXPECT_EQ(sharer->navigationItem().title(), "腾讯微博");

    sharer->sendButtonAction();
    waitFor([&] { return !alertMessage().empty(); }, 1);
    EXPECT_EQ(alertMessage(), "分享成功");
    const auto pictured = server_.requestsFor("/tqq/api/t/add_pic");
    ASSERT_EQ(pictured.size(), 1U);
    EXPECT_EQ(pictured[0].fields.at("content"), "龙井上市");
    // The picture post takes the client address set for pictures; the text post further down takes
    // the other one.
    EXPECT_EQ(pictured[0].fields.at("clientip"), "10.0.0.8");
    EXPECT_EQ(pictured[0].fields.at("format"), "json");
    EXPECT_EQ(pictured[0].fields.at("compatibleflag"), "0");
    EXPECT_EQ(pictured[0].fields.at("access_token"), "tqq-token-1");
    EXPECT_EQ(pictured[0].fields.at("openid"), "OPEN1");
    EXPECT_TRUE(pictured[0].files.contains("pic"));
    // The wait below ends as soon as an alert is visible, so this one has to be closed first or
    // its message would be taken for the next result.
    visibleAlert()->dismissWithClickedButtonIndex(0);

    // A text post; the service refusing it keeps the screen and the text.
    server_.serve("/tqq/api/t/add", R"({"ret":4,"msg":"too fast"})", "application/json");
    openShare(*sharer, "新茶到了");
    sharer->sendButtonAction();
    waitFor([&] { return !alertMessage().empty(); }, 1);
    EXPECT_EQ(alertMessage(), "分享失败");
    const auto texts = server_.requestsFor("/tqq/api/t/add");
    // The picture post went to another path, so this counts the refused text alone and shows that
    // it was not sent again.
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].queryValue("content"), "新茶到了");
    EXPECT_EQ(texts[0].queryValue("clientip"), "10.0.0.9");
    EXPECT_EQ(sharer->bodyTextView().text(), "新茶到了");
    EXPECT_TRUE(sharer->view()->superview() != nullptr);
}

}  // namespace
}  // namespace vorn::testing
