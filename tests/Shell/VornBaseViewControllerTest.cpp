/*
 * Exercises what module screens inherit from their base screen: margins taken from the home
 * template, title and tab id, skin pictures, the no-data panel and toast, chat and push hooks, and
 * requests passed on to a container or navigation bar. Most tests install a description first,
 * since margins and pictures depend on it. A screen does much of its work when view() is first
 * called, so controller info, logo or flags are set before that call and the results are read
 * after it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/NavigationController.h"
#include "tests/Shell/ShellTestSupport.h"

namespace vorn::testing {
namespace {

// A module screen that counts the hooks it hears.
class CountingScreen : public VornBaseViewController {
  public:
    // The argument is ignored, because this hook is also reached by posts that carry no object;
    // only the number of calls matters here.
    void didReceiveXMPPMessage(const platform::Notification&) override { ++chatCalls; }
    void didReceivePushMessage(const platform::Notification&) override { ++pushCalls; }
    int chatCalls = 0;
    int pushCalls = 0;
};

// A container that records what its screens ask of it.
class RecordingContainer : public platform::ViewController, public TabBarHidingContainer {
  public:
    // Notes the argument exactly as it arrives, with true as YES, so the turn from "show" to
    // "hide" has to happen in the screen and not here.
    void hideTabBar(bool hide) override { calls.push_back(hide ? "hideTabBar:YES" : "hideTabBar:NO"); }
    void hideCustomTabBar(bool hide) override { calls.push_back(hide ? "hideCustom:YES" : "hideCustom:NO"); }
    void hideTabBarWithoutAnimation(bool hide) override {
        calls.push_back(hide ? "hideWithout:YES" : "hideWithout:NO");
    }
    // One text per call in order of arrival, so a single comparison checks the method, its
    // argument and the order together.
    std::vector<std::string> calls;
};

// Adds nothing to ShellTest; it only gives these tests a suite name of their own.
class BaseScreenTest : public ShellTest {};

TEST_F(BaseScreenTest, MarginsFollowTheHomeTemplate) {
    struct Case {
        const char* layout;
        double top;
        double bottom;
        double special;
    };
    // The three rows with 93 at the top have no bottom margin, and only the last two of them carry
    // the extra -44. The final row makes sure that a layout without an entry yields zeros and not
    // the values of some default template.
    const Case cases[] = {
        {"layout16", 44, 49, 0},   // tab bar
        {"layout18", 44, 49, 0},   // single page (type 0)
        {"layout14", 45, 50, 0},   // entry without "templateType"
        {"layout15", 93, 0, 0},    // side drawer
        {"layout20", 93, 0, -44},  // home container
        {"layout23", 93, 0, -44},  // negative type counts as "any other"
        {"layout2", 0, 0, 0},      // no entry at all
    };
    for (const Case& c : cases) {
        // The margin getters are static, so the description installed here is the only input that
        // differs from one row to the next.
        install(description(c.layout, {}));
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(VornBaseViewController::getTopMargin(), c.top);
        EXPECT_EQ(VornBaseViewController::getBottomMargin(), c.bottom);
        EXPECT_EQ(VornBaseViewController::getSpecielBottomMargin(), c.special);
    }
}

TEST_F(BaseScreenTest, ScreenCreatedByClassNameTakesTitleAndTabIdAtViewLoad) {
    install(description("layout16", {tab("Info-Tab", "7")}));
    // The name is a key in the screen factory, not the C++ class name: createScreen can build a
    // CountingScreen under it only once it is registered, and a name nobody registered gives null,
    // as the last check shows.
    registerScreen<CountingScreen>("Info_TabLayout1ViewController");
    auto created = screens::createScreen("Info_TabLayout1ViewController");
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(screens::isScreenOfClass(created.get(), "Info_TabLayout1ViewController"));
    auto* screen = dynamic_cast<VornBaseViewController*>(created.get());
    ASSERT_NE(screen, nullptr);
    screen->setControllerInfo(
        {{"Title", "News"}, {"Controller", "Info_TabLayout1ViewController"}, {"TabId", "7"}});
    // Handing over the info does not yet change the title; it is taken over when the view loads.
    EXPECT_EQ(screen->title(), "");

    created->view();
    EXPECT_EQ(screen->title(), "News");
    EXPECT_EQ(screen->tabId(), "7");
    EXPECT_EQ(screens::createScreen("Unknown_Layout1ViewController"), nullptr);
}

TEST_F(BaseScreenTest, TitleAtViewLoadKeepsOwnTitleAndGivesWayToALogo) {
    install(description("layout16", {}));
    writePicture("images/logo/brand.png", 100, 30);
    const ControllerInfo info = {{"Title", "News"}, {"TabId", "7"}};

    VornBaseViewController titled;
    titled.setTitle("Mine");
    titled.setControllerInfo(info);
    titled.view();
    EXPECT_EQ(titled.title(), "Mine");

    // Title and tab id are decided separately: a logo keeps the title empty, yet the tab id is
    // still taken from the same info.
    VornBaseViewController withLogo;
    withLogo.setLogoImageView(
        std::make_shared<platform::ImageView>(screens::bundleImage("brand.png", "images/logo")));
    withLogo.setControllerInfo(info);
    withLogo.view();
    EXPECT_EQ(withLogo.title(), "");
    EXPECT_EQ(withLogo.tabId(), "7");

    // Loading must also work for a screen that was never given any info; both texts then simply
    // stay empty.
    VornBaseViewController withoutInfo;
    withoutInfo.view();
    EXPECT_EQ(withoutInfo.title(), "");
    EXPECT_EQ(withoutInfo.tabId(), "");
}

TEST_F(BaseScreenTest, SkinPicturesFallBackToTheSkinFolder) {
    // Each picture written here has a size of its own, so the size alone tells which file was
    // picked, for example 320 x 480 for the skin's bg.png and 320 x 400 for the tab's news-bg.png.
    writePicture("css/skin-016/images/nav-blue-bg.png", 320, 44);
    writePicture("css/skin-016/images/logo.png", 80, 30);
    writePicture("css/skin-016/images/bg.png", 320, 480);
    writePicture("homepage/navBar/bar.png", 320, 64);
    writePicture("homepage/tab/news-bg.png", 320, 400);

    Dictionary data = description("layout16", {tab("Info-Tab", "7")});
    install(data);
    EXPECT_EQ(VornBaseViewController::getNavigationBackground()->size(), (platform::Size{320, 44}));
    EXPECT_EQ(screens::logo()->size(), (platform::Size{80, 30}));  // no logo configured

    data["navBar"] = "http://cdn.example.com/skin/bar.png?v=2";
    data["dataList"][1]["data"]["logo"] = "";
    // This is the entry with the id "7", one place behind the home page. The screen with TabId "7"
    // below therefore shows news-bg.png, while the home page screen falls back to bg.png.
    data["dataList"][1]["data"]["customizeTabsList"][1]["backGround"] = "news-bg.png";
    install(data);
    // The configured 320 x 64 bar is redrawn at 320 x 44.
    EXPECT_EQ(VornBaseViewController::getNavigationBackground()->size(), (platform::Size{320, 44}));
    EXPECT_EQ(screens::logo(), nullptr);  // an empty logo asks for none

    VornBaseViewController home;
    home.setHomePage(true);
    home.view();
    ASSERT_NE(home.backgroundImageView()->image(), nullptr);
    EXPECT_EQ(home.backgroundImageView()->image()->size(), (platform::Size{320, 480}));

    VornBaseViewController tabScreen;
    tabScreen.setControllerInfo({{"Title", "News"}, {"TabId", "7"}});
    tabScreen.view();
    ASSERT_NE(tabScreen.backgroundImageView()->image(), nullptr);
    EXPECT_EQ(tabScreen.backgroundImageView()->image()->size(), (platform::Size{320, 400}));
}

// Decoded once and shared while the file stays as it is and something holds the picture; a file replaced
// in place is read anew, whether its size or only its time changed. A picture no view holds is not kept
// for the run.
TEST_F(BaseScreenTest, SkinPicturesAreSharedWhileHeldUntilTheirFileChanges) {
    const std::string path = writePicture("css/skin-016/images/logo.png", 80, 30);
    install(description("layout16", {}));
    // Holding this pointer keeps the picture alive, which is why the next call can return the very
    // same object.
    const platform::ImagePtr first = screens::logo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(screens::logo(), first);

    // The older picture is still held while its file is replaced, so a new result can only come
    // from noticing the changed file, not from the lack of a holder.
    writePicture("css/skin-016/images/logo.png", 90, 30);
    const platform::ImagePtr wider = screens::logo();
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(wider->size(), (platform::Size{90, 30}));

    // Content and size stay the same here. The time is moved by a full second because a plain
    // rewrite could end up with the same timestamp on a coarse file system.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    {
        // The inner scope ends the life of this pointer; if it lived on, the picture would still
        // be held and the weak pointer below could not expire.
        const platform::ImagePtr touched = screens::logo();
        EXPECT_NE(touched, wider);
        EXPECT_EQ(screens::logo(), touched);
    }
    // The temporary returned by logo() dies at the end of this statement. The pointers still in
    // scope, first and wider, belong to earlier pictures, so the weak pointer expires unless the
    // lookup itself holds on to the picture.
    const std::weak_ptr<const platform::Image> unheld = screens::logo();
    EXPECT_TRUE(unheld.expired());
    ASSERT_NE(screens::logo(), nullptr);  // read again when next asked for

    std::filesystem::remove(path);
    // Once the file is gone the answer is null, not the picture that was read last.
    EXPECT_EQ(screens::logo(), nullptr);
}

TEST_F(BaseScreenTest, NoDataPanelAndToastBelongToTheScreen) {
    install(description("layout16", {}));
    showInKeyWindow(std::make_shared<platform::ViewController>());
    VornBaseViewController screen;
    screen.view();
    ASSERT_NE(screen.noDataView(), nullptr);
    EXPECT_TRUE(screen.noDataView()->isHidden());
    EXPECT_EQ(screen.noDataView()->label()->text(), "暂无数据");

    screen.showNoDataView(true);
    EXPECT_FALSE(screen.noDataView()->isHidden());
    EXPECT_EQ(screen.noDataView()->frame(), platform::Rect(0, 42, 320, 370));
    // The last subview lies on top of its siblings, so the panel has to be at the end or other
    // content could cover it.
    EXPECT_EQ(screen.view()->subviews().back(), screen.noDataView());
    screen.showNoDataView(false);
    EXPECT_TRUE(screen.noDataView()->isHidden());

    screen.showWithStatusWithTimeInterval("已收藏", 1);
    EXPECT_EQ(screen.statusView()->msgLabel().text(), "已收藏");
    // The toast was asked for one second: at 0.5 it must still be visible, and at 1.5, half a
    // second past its interval, it must be fully transparent.
    advance(0.5);
    EXPECT_GT(screen.statusView()->alpha(), 0);
    advance(1);
    EXPECT_EQ(screen.statusView()->alpha(), 0);
}

TEST_F(BaseScreenTest, ChatAndPushHooksRunFromViewLoadUntilDestruction) {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto screen = std::make_shared<CountingScreen>();
    center.post(screens::kReceiveOneToOneChatMessage);
    EXPECT_EQ(screen->chatCalls, 0);  // not yet loaded

    // Called twice on purpose: if the second call registered the hooks again, the two chat posts
    // below would count as four.
    screen->view();
    screen->view();
    // The chat store posts without an object, then the shell posts with the message.
    center.post(screens::kReceiveOneToOneChatMessage);
    center.post(screens::kReceiveOneToOneChatMessage, Dictionary{{"tabID", "9"}});
    center.post(screens::kReceivePushMessage);
    EXPECT_EQ(screen->chatCalls, 2);
    EXPECT_EQ(screen->pushCalls, 1);

    // The check is relative to this number, so other observers of the same notification do not
    // disturb it.
    const std::size_t observers = center.observerCount(screens::kReceiveOneToOneChatMessage);
    // Drops the test's only pointer to the screen. The observer count can fall by one only if the
    // registration does not itself keep the screen alive.
    screen.reset();
    EXPECT_EQ(center.observerCount(screens::kReceiveOneToOneChatMessage), observers - 1);
    center.post(screens::kReceiveOneToOneChatMessage);  // reaches nothing that is gone
}

TEST_F(BaseScreenTest, TabBarRequestsGoNegatedOnlyToAContainerThatAnswers) {
    auto container = std::make_shared<RecordingContainer>();
    VornBaseViewController screen;
    screen.setContainer(container);
    screen.showTabBar(true);
    screen.showCustomTabBar(false);
    screen.showTabBarWithAnimation(true);
    // The requests show true, false and true arrive as hide NO, YES and NO, each through its own
    // method and in the order of the calls.
    EXPECT_EQ(container->calls,
              (std::vector<std::string>{"hideTabBar:NO", "hideCustom:YES", "hideWithout:NO"}));

    VornBaseViewController other;
    other.setContainer(std::make_shared<platform::ViewController>());
    other.showTabBar(true);  // the container does not answer: nothing happens
    // With no container set at all the request must end just as quietly.
    VornBaseViewController alone;
    alone.showCustomTabBar(true);
}

TEST_F(BaseScreenTest, NavigationBarFollowsTheScreensFlag) {
    install(description("layout16", {}));
    auto screen = std::make_shared<VornBaseViewController>();
    screen->setWillShowNavigationBar(false);
    // The screen has to be in the navigation stack before its view loads, otherwise there would be
    // no bar for the flag to act on at that moment.
    platform::NavigationController navigation(screen);
    screen->view();
    EXPECT_TRUE(navigation.isNavigationBarHidden());
    // Changes the bar at once, whereas the plain setter further down only stores the flag.
    screen->willShowNavigationBar(true);
    EXPECT_FALSE(navigation.isNavigationBarHidden());
    screen->setWillShowNavigationBar(false);  // the plain setter leaves the bar alone
    EXPECT_FALSE(navigation.isNavigationBarHidden());
}

TEST_F(BaseScreenTest, ActivatingAScreenRunsItsAppearanceAgainAndNoScreenTakesWebLinks) {
    install(description("layout16", {}));
    auto screen = std::make_shared<VornBaseViewController>();
    screen->setControllerInfo({{"Title", "Photos"}, {"sysTabName", "Photo-Tab"}});
    screen->view();
    auto& context = screens::ScreenContext::shared();
    // Overwrites whatever loading the view may have left in the shared context, so "Photo-Tab" can
    // only come back through activeViewController().
    context.setCurrentSysTabName("Online-Chat");
    screen->activeViewController();
    EXPECT_EQ(context.currentSysTabName(), "Photo-Tab");
    EXPECT_FALSE(screen->isLinkWeb(Dictionary{{"url", "http://127.0.0.1/page.html"}}));
}

}  // namespace
}  // namespace vorn::testing
