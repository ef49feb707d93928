/*
 * Starts the application end to end and checks the order of its steps, its behaviour when a
 * description file is missing or unreadable, the timing of the start picture, and which requests
 * go out or are repeated. A test first shapes the bundle copy and the server's replies, then calls
 * start() and looks at the window, the log, the stored data and the requests the server counted.
 * Two kinds of time are in play: replies arrive in real time while the loop runs, whereas fades
 * and timers move only when the test advances the manual clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "Classes/Modules/Message/VornPushBand.h"
#include "Classes/Shell/StartPictureDecoding.h"
#include "Classes/Shell/VornTabBarController.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Storage/Database.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"
#include "tests/Startup/StartupFixture.h"

namespace vorn::testing {
namespace {

using platform::Dictionary;
using platform::Duration;

// Reads the database file through a connection of its own. SQLite adds a row to sqlite_master for
// each table it creates, so ordering by rowid gives the order of creation. A database that cannot
// be opened gives an empty list, which makes the caller's comparison fail.
std::vector<std::string> tablesInCreationOrder() {
    platform::Database database(DB::databasePath());
    std::vector<std::string> names;
    if (!database.open()) {
        return names;
    }
    auto rows = database.executeQuery("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    while (rows.next()) {
        names.push_back(platform::stringForKey(rows.rowDictionary(), "name"));
    }
    return names;
}

// Two tabs of the same module with different ids: the start asks for a form description per tab,
// so tests expect two requests to the same action.
std::vector<TabEntry> withForms() {
    auto tabs = StartupTest::plainTabs();
    tabs.push_back({"Flexi-Form", "1006", "预约"});
    tabs.push_back({"Flexi-Form", "1016", "报名"});
    return tabs;
}

// The order is observed from inside the start: making the first screen serves as a probe between
// the steps before the window and those after it. The checks after start() then cover the finished
// window and the requests.
TEST_F(StartupTest, StartsInTheOrderOfItsSequence) {
    describe(withForms(), true);
    // When the first screen of the root container is made, everything before the window is in place
    // and nothing after it has happened yet.
    bool checked = false;
    onScreenCreated = [&](const std::string&) {
        // Every tab's screen may come through here, but only the first one marks the moment being
        // tested.
        if (checked) {
            return;
        }
        // Set before the assertions, because a failing ASSERT leaves only this lambda. The check
        // after start() therefore tells whether the probe ran at all, not whether it passed.
        checked = true;
        // The fixture's app is still null at this point, since start() has not returned.
        const auto& data = AppDelegate::shared().dataInfo();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->tomcatUrl, server.hostName());
        EXPECT_EQ(VornJsonEngine::sharedEngine()->hostName(), server.hostName() + "/Vornia");
        EXPECT_TRUE(VornJsonEngine::sharedEngine()->isCacheEnabled());
        EXPECT_EQ(VornPushBand::sharedBand().server(),
                  "http://" + server.hostName() + "/Vornia/tabs_firstInstall.action?");
        // The whole list is compared, so a table that is added, dropped or created in another
        // place in the sequence fails here.
        EXPECT_EQ(tablesInCreationOrder(),
                  (std::vector<std::string>{"ZCHATMESSAGE", "tb_message_center", "tb_cachedData",
                                            "tb_cachedDataSizes", "tb_cachedDataTotals", "tb_store_Data",
                                            "tb_lottery_Data", "tb_cart", "tb_long_push_message_center"}));
        // The description does have a splash item here, and the splash is found after start().
        // Null at this point shows that it is laid over the container later.
        EXPECT_EQ(AppDelegate::shared().splashView(), nullptr);
    };
    start();
    ASSERT_TRUE(checked);

    const auto& window = app->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_NE(std::dynamic_pointer_cast<VornTabBarController>(window->rootViewController()), nullptr);
    EXPECT_EQ(app->homePageController(), window->rootViewController());
    // The splash covers the root container and the start picture covers the splash.
    ASSERT_NE(app->splashView(), nullptr);
    platform::View* startPicture = window->viewWithTag(AppDelegate::kStartPictureTag);
    ASSERT_NE(startPicture, nullptr);
    // Later subviews lie on top, so the last one is the start picture and the one before it the
    // splash.
    const auto& layers = window->subviews();
    EXPECT_EQ(layers.back().get(), startPicture);
    EXPECT_EQ(layers[layers.size() - 2], app->splashView());

    // The two kinds of request are sent side by side: either may reach the server first.
    ASSERT_TRUE(waitFor([&] {
        // The wait accepts more than one animation request, so that a repeated one is reported by
        // the exact count below and not as a wait that never ends well.
        return requestsOf("tabs_getFlexiForm.action") == 2 && requestsOf("tabs_getAnimation.action") >= 1;
    }));
    EXPECT_EQ(requestsOf("tabs_getFlexiForm.action"), 2U);
    EXPECT_EQ(requestsOf("tabs_getAnimation.action"), 1U);
}

// Without a projectID the version check still goes out, but with the appId parameter left out
// altogether instead of sent empty. A device token that arrives later is logged as skipped and
// starts no registration.
TEST_F(StartupTest, AProjectWithoutAnIdSendsNoAppIdAndRegistersNoPushAddress) {
    editProjectDescription([](Dictionary& project) { project.erase("projectID"); });
    start();
    settleRequests();
    const auto versionChecks = server.requestsFor("/Vornia/tabs_checkAppVersion.action");
    ASSERT_EQ(versionChecks.size(), 1U);
    // The query is checked by the presence of the key, so an empty appId would fail too. The
    // jsoncallback check shows that the rest of the query is still there.
    EXPECT_EQ(versionChecks[0].query.count("appId"), 0U);
    EXPECT_EQ(versionChecks[0].query.count("jsoncallback"), 1U);

    ::testing::internal::CaptureStderr();
    platform::RemoteNotifications::shared().deliverDeviceToken(std::string(32, '\xA7'));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("push registration skipped: the project description has no projectID"),
              std::string::npos);
    EXPECT_FALSE(VornPushBand::sharedBand().isSubmitting());
    EXPECT_EQ(requestsOf("tabs_firstInstall.action"), 0U);
}

class MissingDescriptionTest : public StartupTest, public ::testing::WithParamInterface<const char*> {};

// The parameter is the file to remove. Either one missing is enough to stop the start before a
// window is made or a request is sent.
TEST_P(MissingDescriptionTest, LogsAndBuildsNoWindow) {
    removeDescription(GetParam());
    ::testing::internal::CaptureStderr();
    start();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("== lack of projectinfo.bundle =="), std::string::npos);
    EXPECT_EQ(app->window(), nullptr);
    EXPECT_EQ(platform::Application::shared().keyWindow(), nullptr);
    // Gives work that the start may have queued on the loop a turn to run, so that the zero below
    // is not simply read too early.
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(server.requestCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(EitherFile, MissingDescriptionTest, ::testing::Values("project.info", "data.info"));

// A description file that is there but cannot be read: the start builds no window either, and says
// which file and why, for the console to tell.
struct UnreadableDescription {
    const char* file;
    std::optional<std::string> content;  // none for a folder in its place
    // A part of the expected message, searched for in it, so the wording around it may change.
    const char* why;
};

class UnreadableDescriptionTest : public StartupTest,
                                  public ::testing::WithParamInterface<UnreadableDescription> {};

// The same text has to be in unreadableDescription() and in the error output, and it has to name
// both the file and the reason.
TEST_P(UnreadableDescriptionTest, NamesTheFileAndWhyAndBuildsNoWindow) {
    const UnreadableDescription& broken = GetParam();
    const std::string path = descriptionPath(broken.file);
    // The copied file goes first, because a folder cannot be created under a name that a file
    // still holds.
    std::filesystem::remove(path);
    if (broken.content) {
        std::ofstream(path) << *broken.content;
    } else {
        std::filesystem::create_directory(path);
    }
    ::testing::internal::CaptureStderr();
    start();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Has to stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(app->unreadableDescription());
    const std::string& problem = *app->unreadableDescription();
    EXPECT_NE(problem.find(std::string("projectinfo.bundle/doc/") + broken.file), std::string::npos)
        << problem;
    EXPECT_NE(problem.find(broken.why), std::string::npos) << problem;
    EXPECT_NE(log.find(problem), std::string::npos) << log;
    EXPECT_EQ(platform::Application::shared().keyWindow(), nullptr);
}

// The text with the NUL byte is given its length, 7 + 1 + 7 = 15, because a plain literal would
// end at the NUL; counted from zero, that byte is number 7. The 300 brackets are balanced, so only
// the depth limit of 252 can turn that text down. White space alone counts as empty, and a folder
// in place of either file is reported as no regular file.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, UnreadableDescriptionTest,
    ::testing::Values(UnreadableDescription{"data.info", "", "is empty"},
                      UnreadableDescription{"data.info", " \n", "is empty"},
                      UnreadableDescription{"project.info", "{\"projectID\": \"10", "is no JSON text"},
                      UnreadableDescription{"data.info", "<html><body>502 Bad Gateway</body></html>",
                                            "is no JSON text"},
                      UnreadableDescription{"data.info", "[1,2,3]", "holds JSON that is no object"},
                      UnreadableDescription{"data.info", std::string("{\"a\":1}\0garbage", 15),
                                            "is no JSON text: it holds a NUL byte (at byte 7)"},
                      UnreadableDescription{"data.info", std::string(300, '[') + std::string(300, ']'),
                                            "nests deeper than 252 levels"},
                      UnreadableDescription{"project.info", std::nullopt, "is no regular file"},
                      UnreadableDescription{"data.info", std::nullopt, "is no regular file"}));

// A file that is absent is reported through the same accessor as one that cannot be read, so a
// caller needs to ask in one place only.
TEST_F(StartupTest, AMissingDescriptionIsNamed) {
    removeDescription("data.info");
    start();
    ASSERT_TRUE(app->unreadableDescription());
    EXPECT_NE(app->unreadableDescription()->find("projectinfo.bundle/doc/data.info is missing"),
              std::string::npos);
}

struct SplashTiming {
    double replyAfter;  // seconds after launch the splash reply arrives
    double fadeAt;      // seconds after launch the start picture starts fading
};

// GoogleTest finds this overload through the namespace of SplashTiming and uses it to describe the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const SplashTiming& timing, std::ostream* out) {
    *out << "reply after " << timing.replyAfter << " s";
}

class StartPictureTest : public StartupTest, public ::testing::WithParamInterface<SplashTiming> {};

// The start picture fades once the splash reply is in, but no earlier than two seconds after the
// splash request started; it is gone half a second later.
TEST_P(StartPictureTest, FadesAfterTheSplashReplyButNotBeforeTwoSeconds) {
    const SplashTiming timing = GetParam();
    describe(plainTabs(), true);
    // The 200 ms are real time, which the manual clock does not follow. They hold the reply back
    // so that the clock can be moved to replyAfter before the reply is handled.
    serveActionSlowly("tabs_getAnimation.action", R"({"imageURL":["http://127.0.0.1:1/a.png"],"interval":3})",
                      std::chrono::milliseconds(200));
    start();
    // Holding a shared pointer keeps the picture alive after the window drops it, so its superview
    // can still be asked for at the end.
    const auto picture = app->window()->viewWithTag(AppDelegate::kStartPictureTag)->shared_from_this();
    clock().advance(Duration(timing.replyAfter));
    ASSERT_TRUE(waitFor([&] { return !app->isLoadingSplashData(); }));
    // For a reply at 0.5 s and a fade at 2.0 s this is 1.5: after 1.49 s more the picture is still
    // opaque, and the last 0.01 s starts the fade. For a reply at 3.0 s it is 0, so the fade has
    // to start with the reply itself, without the clock moving.
    const double untilFade = timing.fadeAt - timing.replyAfter;
    if (untilFade > 0) {
        clock().advance(Duration(untilFade - 0.01));
        EXPECT_EQ(picture->alpha(), 1);
        clock().advance(Duration(0.01));
    }
    // The alpha reads 0 as soon as the fade starts. That the picture is still in the window is
    // what tells a running fade from a finished one.
    EXPECT_EQ(picture->alpha(), 0);  // fading
    EXPECT_EQ(picture->superview(), app->window().get());
    clock().advance(Duration(0.5));
    EXPECT_EQ(picture->superview(), nullptr);
    // The five-second timer finds nothing left, and the load is over: no progress overlay.
    clock().advance(Duration(5));
    EXPECT_FALSE(platform::ProgressHud::shared()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(QuickAndSlowReply, StartPictureTest,
                         ::testing::Values(SplashTiming{0.5, 2.0}, SplashTiming{3.0, 3.0}));

// Goes through the life of one decoder: nothing to take before a start, the picture once after it,
// and nothing again afterwards. Taking directly after start() has to give the picture, so take()
// cannot simply return null while decoding is still under way.
TEST(StartPictureDecoding, TakesThePictureDecodedInTheBackgroundOrNone) {
    const TempFolder folder;
    platform::GraphicsContext canvas({3, 2}, true, 1);
    const std::string picture = folder.write("start.png", canvas.makeImage()->pngData());
    // Begins with the PNG signature, so looking at the first bytes alone would not turn it down;
    // the decoding itself has to fail.
    const std::string damaged = folder.write("damaged.png", "\x89PNG\r\n\x1a\n torn");
    shell::StartPictureDecoding decoding;
    EXPECT_EQ(decoding.take(), nullptr) << "nothing started";
    decoding.start(picture);
    const platform::ImagePtr taken = decoding.take();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->size(), (platform::Size{3, 2}));
    EXPECT_EQ(decoding.take(), nullptr) << "taken once";
    // The same decoder is started again for each case, so a failed decoding must not leave
    // anything behind for the next. No path, a damaged file and a missing file all end in null.
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(), std::optional(damaged), std::optional(folder.file("missing.png"))}) {
        decoding.start(path);
        EXPECT_EQ(decoding.take(), nullptr) << path.value_or("no file");
    }
}

// SetUp() described the tabs without splash data, so there is no reply to wait for and the two
// seconds alone decide: opaque at 1.99 s, fading at 2.00 s, gone at 2.50 s.
TEST_F(StartupTest, WithoutSplashTheStartPictureFadesAfterTwoSeconds) {
    start();
    const auto picture = app->window()->viewWithTag(AppDelegate::kStartPictureTag)->shared_from_this();
    EXPECT_EQ(app->splashView(), nullptr);
    clock().advance(Duration(1.99));
    EXPECT_EQ(picture->alpha(), 1);
    clock().advance(Duration(0.01));
    EXPECT_EQ(picture->alpha(), 0);
    clock().advance(Duration(0.5));
    EXPECT_EQ(picture->superview(), nullptr);
}

class PaymentRequestTest : public StartupTest, public ::testing::WithParamInterface<bool> {};

// The parameter says whether password.info is put into the bundle copy before the start.
TEST_P(PaymentRequestTest, IsSentOnlyWhenTheBundleHasNoPaymentDescription) {
    const bool bundled = GetParam();
    if (bundled) {
        writePaymentDescription();
    }
    start();
    // Needed before counting: a zero read straight after start() could just mean that the request
    // had not been sent yet.
    settleRequests();
    EXPECT_EQ(requestsOf("mctab_getAlipayBusinessByProject.action"), bundled ? 0U : 1U);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, PaymentRequestTest, ::testing::Bool());

// The chat tab is what makes the start ask for welcome words; with plainTabs() alone it sends no
// such request.
std::vector<TabEntry> withChat() {
    auto tabs = StartupTest::plainTabs();
    tabs.push_back({"Online-Chat", "1004", "客服"});
    return tabs;
}

// Empty replies store the language default once the fourth attempt takes it; failed requests leave it
// in memory only.
class WelcomeWordsTest : public StartupTest, public ::testing::WithParamInterface<bool> {};

// The parameter chooses between a server error and a reply with empty content. Both lead to three
// requests and then the default in memory; they differ in whether the default is also stored.
TEST_P(WelcomeWordsTest, AreTriedThreeTimesThenTheDefaultStands) {
    const bool serverFails = GetParam();
    describe(withChat(), false);
    if (serverFails) {
        server.answerWithStatus("/Vornia/tabs_getWelcomeWords.action", 500);
    } else {
        serveAction("tabs_getWelcomeWords.action", R"({"content":""})");
    }
    start();
    const std::string fallback =
        MultiLanguageManager::shareMultiLanguageManager().getStringByKey("ONLINE_CHAT_WELCOME_WORDS");
    // With an empty default the wait below could hold before any attempt was made, and the test
    // would prove nothing.
    ASSERT_FALSE(fallback.empty());
    ASSERT_TRUE(waitFor([&] { return app->onlineChatWelcomeWords() == fallback; }));
    // Lets a surplus request be answered and counted, so that the exact count of three means the
    // tries have stopped.
    settleRequests();
    EXPECT_EQ(requestsOf("tabs_getWelcomeWords.action"), 3U);
    const std::string stored =
        platform::stringValue(VornLocalManager::sharedManager().getDataByKey("welcomewords"));
    EXPECT_EQ(stored, serverFails ? "" : fallback);
}

INSTANTIATE_TEST_SUITE_P(EmptyAndFailedReplies, WelcomeWordsTest, ::testing::Bool());

TEST_F(StartupTest, AProjectWithoutChatAsksForNoWelcomeWords) {
    start();
    settleRequests();
    EXPECT_EQ(requestsOf("tabs_getWelcomeWords.action"), 0U);
}

// Requests that fail together raise one alert saying the network failed, not one each; once it is
// answered, the next failure raises it again.
TEST_F(StartupTest, FormDescriptionsThatFailTogetherRaiseOneAlert) {
    describe(withForms(), false);
    server.answerWithStatus("/Vornia/tabs_getFlexiForm.action", 500);
    start();
    // Both requests have to reach the server first, and settling then lets both failures be
    // handled. Counting earlier could see one alert only because the second failure was still on
    // its way.
    ASSERT_TRUE(waitFor([&] { return requestsOf("tabs_getFlexiForm.action") == 2; }));
    settleRequests();
    // Counts only visible alerts with the network message, so a dismissed one or an alert about
    // something else does not change the result.
    const auto failureAlerts = [] {
        std::size_t count = 0;
        for (platform::View* view :
             platform::findViewsByKind(*platform::Application::shared().keyWindow(), "AlertView")) {
            const auto* alert = dynamic_cast<platform::AlertView*>(view);
            count += alert != nullptr && alert->isVisible() && alert->message() == "网络不给力，请稍后再试"
                         ? 1
                         : 0;
        }
        return count;
    };
    EXPECT_EQ(failureAlerts(), 1U);

    // Answering the alert is what allows the next one. The failed requests stored no description,
    // so asking again fetches both forms: 2 + 2 = 4 requests in total, and once more a single
    // alert.
    ASSERT_TRUE(visibleAlert()->tapButton("确定"));
    app->initFlexiFormData();
    ASSERT_TRUE(waitFor([&] { return requestsOf("tabs_getFlexiForm.action") == 4; }));
    settleRequests();
    EXPECT_EQ(failureAlerts(), 1U);
}

TEST_F(StartupTest, FormDescriptionsAlreadyStoredAreNotFetchedAgain) {
    describe(withForms(), false);
    serveAction("tabs_getFlexiForm.action", R"({"fields":[]})");
    // The record has to be stored before start(), which otherwise sets up the environment. The
    // same bundle copy and data folder are given here as start() uses, so the start finds the
    // record.
    platform::Environment::configure(bundle_.file("app"), data_.path());
    // The key is the module name and the tab id joined by a hyphen. Only the tab 1006 gets a
    // record, which leaves 1016 as the one still to fetch.
    VornLocalManager::sharedManager().saveData(Dictionary{{"fields", 1}}, "Flexi-Form-1006");
    start();
    settleRequests();
    const auto requests = server.requestsFor("/Vornia/tabs_getFlexiForm.action");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].queryValue("customizeTabId"), "1016");
    // The reply is stored under the key of its own tab, without the callback it was wrapped in.
    EXPECT_EQ(VornLocalManager::sharedManager().getDataByKey("Flexi-Form-1016"),
              (Dictionary{{"fields", Dictionary::array()}}));
}

}  // namespace
}  // namespace vorn::testing
