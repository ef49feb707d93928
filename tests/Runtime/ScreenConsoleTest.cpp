#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <utility>

#include "Classes/Screens/BackButton.h"
#include "Library/RShareKit/Sharer/Microblog/MicroblogComposeSharer.h"
#include "Library/RShareKit/Sharer/Microblog/OAuthAuthorizePage.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Foundation/Utf8.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Sdk/BarcodeReaderController.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/HandOffAnnouncement.h"
#include "Platform/UI/ImageCodec.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MoviePlayerController.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/SightCover.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextInput.h"
#include "tests/Runtime/ConsoleFixture.h"
#include "tests/Support/TempFolder.h"

namespace vorn::runtime {
namespace {

using namespace vorn::platform;

class HomeScreen final : public ViewController {};
class ScanScreen final : public ViewController {};
// A microblog's compose page, logged in.
class ComposePage final : public sharekit::MicroblogComposeSharer {
  protected:
    std::string barTitle() const override { return "新浪微博"; }
    bool loginIsValid() const override { return true; }
};

// A home page at the bottom of its stack, whose left bar button opens the scanner, and a scrolled list.
class ScreenConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        Pasteboard::general().reset();
        home_ = std::make_shared<HomeScreen>();
        home_->navigationItem().setLeftBarButtonItem(
            std::make_shared<BarButtonItem>("扫一扫", [this](BarButtonItem&) {
                navigation_->pushViewController(std::make_shared<ScanScreen>(), false);
            }));
        list_ = std::make_shared<ScrollView>(Rect(0, 0, 320, 416));
        list_->setContentSize({320, 1000});
        auto row = std::make_shared<Button>(Rect(10, 300.25, 200, 20.04));
        row->setTitle("铁观音");
        list_->addSubview(row);
        home_->view()->addSubview(list_);
        navigation_ = std::make_shared<NavigationController>(home_);
        showInKeyWindow(navigation_);
    }

    std::shared_ptr<HomeScreen> home_;
    std::shared_ptr<ScrollView> list_;
    std::shared_ptr<NavigationController> navigation_;
};

// Each line ends with the view's place in the window, scroll offset counted, in the points `tap at` takes.
TEST_F(ScreenConsoleTest, ScreenNamesTheTopScreenAndEachViewsPlaceInTheWindow) {
    list_->setContentOffset({0, 200});
    const std::string dump = run("screen");
    EXPECT_EQ(dump.rfind("Window (0,0,320,480) screen HomeScreen\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("Button (10,300.3,200,20) \"铁观音\" at (10,164.3,200,20)\n"), std::string::npos)
        << dump;
    const std::string tapped = run("tap at 20 170");
    EXPECT_EQ(tapped, "tapped \"铁观音\" at 20,170\n");
}

// A page laid over the window in front of the screens of its root (the splash as the application starts,
// a microblog's login page a sharer lays there) is the screen a person sees: the first line names it.
TEST_F(ScreenConsoleTest, ScreenNamesAPageLaidOverTheWindowInFront) {
    class Splash final : public View {
      public:
        using View::View;
        std::string_view kind() const override { return "SplashView"; }
    };
    auto splash = std::make_shared<Splash>(window_->bounds());
    window_->addSubview(splash);
    EXPECT_EQ(run("screen").rfind("Window (0,0,320,480) screen SplashView\n", 0), 0u);
    splash->setHidden(true);
    EXPECT_EQ(run("screen").rfind("Window (0,0,320,480) screen HomeScreen\n", 0), 0u);
    splash->removeFromSuperview();

    auto loginPage = std::make_shared<sharekit::OAuthAuthorizePage>(
        "新浪微博", "http://127.0.0.1:9/oauth2/authorize",
        sharekit::FormFields{{"redirect_uri", "http://example.com/back"}, {"state", "s1"}},
        std::weak_ptr<sharekit::OAuthAuthorizePageDelegate>());
    window_->addSubview(loginPage->view());
    EXPECT_EQ(run("screen").rfind("Window (0,0,320,480) screen OAuthAuthorizePage\n", 0), 0u);
    loginPage->view()->removeFromSuperview();

    // The compose page, and the login page laid over it in turn.
    auto compose = std::make_shared<ComposePage>();
    window_->addSubview(compose->view());
    EXPECT_EQ(run("screen").rfind("Window (0,0,320,480) screen ComposePage\n", 0), 0u);
    window_->addSubview(loginPage->view());
    EXPECT_EQ(run("screen").rfind("Window (0,0,320,480) screen OAuthAuthorizePage\n", 0), 0u);
    loginPage->view()->removeFromSuperview();
    // Slid out of the window as it closes, it is no longer in front.
    Rect below = compose->view()->frame();
    below.origin.y = 500;
    compose->view()->setFrame(below);
    EXPECT_EQ(run("screen").rfind("Window (0,0,320,480) screen HomeScreen\n", 0), 0u);
    compose->view()->removeFromSuperview();
    window_->addSubview(loginPage->view());
    // Under the screen the root presents, it is not in front.
    home_->presentViewController(std::make_shared<ScanScreen>(), false);
    EXPECT_EQ(run("screen").rfind("Window (0,0,320,480) screen ScanScreen\n", 0), 0u);
}

// A tick (a button its tap selects and clears) shows its state: "selected" before its place while it is
// ticked, nothing once cleared, as for every button that is not selected; the JSON dump says so too. A
// button with a picture per state shows the picture of the state it is in.
TEST_F(ScreenConsoleTest, ScreenShowsWhetherAButtonIsSelected) {
    auto tick = std::make_shared<Button>(Rect(20, 40, 120, 20));
    tick->setTitle("我已阅读并同意");
    tick->addTarget(this, ControlEvent::TouchUpInside,
                    [](Control& sender) { sender.setSelected(!sender.isSelected()); });
    auto star = std::make_shared<Button>(Rect(200, 40, 30, 30));
    const auto picture = [](const std::string& name) {
        GraphicsContext context({30, 30}, false, 1);
        return context.makeImage()->withName(name);
    };
    star->setImage(picture("star_empty.png"));
    star->setImage(picture("star_full.png"), ControlState::Selected);
    home_->view()->addSubview(tick);
    home_->view()->addSubview(star);
    const std::string cleared = "Button (20,40,120,20) \"我已阅读并同意\" at (20,104,120,20)\n";
    const std::string ticked = "Button (20,40,120,20) \"我已阅读并同意\" selected at (20,104,120,20)\n";

    std::string dump = run("screen");
    EXPECT_NE(dump.find(cleared), std::string::npos) << dump;
    EXPECT_NE(dump.find("[star_empty.png] at"), std::string::npos) << dump;
    EXPECT_EQ(run("screen --json").find("\"selected\""), std::string::npos);

    run("tap 我已阅读并同意");
    star->setSelected(true);
    dump = run("screen");
    EXPECT_NE(dump.find(ticked), std::string::npos) << dump;
    EXPECT_NE(dump.find("[star_full.png] selected at"), std::string::npos) << dump;
    EXPECT_NE(run("screen --json").find("\"selected\": true"), std::string::npos);

    run("tap 我已阅读并同意");
    EXPECT_NE(run("screen").find(cleared), std::string::npos);
}

// A publishing form writes one kind at a time: the kind chosen is the disabled button of the pair, so a
// tap on it would choose nothing. `screen` marks a disabled control "disabled" where a selected one says
// "selected", and the JSON dump gives it "enabled": false; a tap or double tap on it, however the place
// is named, says so and does nothing. Choosing the other kind moves the mark.
TEST_F(ScreenConsoleTest, ADisabledControlIsMarkedAndATapOnItDoesNothing) {
    int chosen = 0;
    auto supply = std::make_shared<Button>(Rect(0, 40, 150, 36));
    auto demand = std::make_shared<Button>(Rect(150, 40, 150, 36));
    for (const auto& [kind, title, tag] :
         {std::tuple(supply, "供应", 3001), std::tuple(demand, "求购", 3002)}) {
        kind->setTitle(title);
        kind->setTag(tag);
        kind->addTarget(this, ControlEvent::TouchUpInside,
                        [&chosen, pair = std::array{supply.get(), demand.get()}](Control& sender) {
                            ++chosen;
                            for (Button* other : pair) {
                                other->setEnabled(other != &sender);
                            }
                        });
        home_->view()->addSubview(kind);
    }
    supply->setEnabled(false);
    auto title = std::make_shared<TextField>(Rect(0, 90, 300, 30));
    title->setPlaceholder("标题");
    title->setTag(2001);
    title->setEnabled(false);
    home_->view()->addSubview(title);

    std::string dump = run("screen");
    EXPECT_NE(dump.find("Button (0,40,150,36) \"供应\" #3001 disabled at (0,104,150,36)\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Button (150,40,150,36) \"求购\" #3002 at (150,104,150,36)\n"), std::string::npos)
        << dump;
    const std::string json = run("screen --json");
    const std::size_t supplyNode = json.find("\"tag\": 3001");
    ASSERT_NE(supplyNode, std::string::npos) << json;
    EXPECT_NE(json.find("\"enabled\": false", supplyNode), std::string::npos) << json;
    std::size_t marks = 0;
    for (std::size_t at = json.find("\"enabled\""); at != std::string::npos;
         at = json.find("\"enabled\"", at + 1)) {
        ++marks;
    }
    EXPECT_EQ(marks, 2u) << "only the disabled button and the disabled field say so: " << json;

    const std::pair<std::string, std::string> taps[] = {
        {"tap 供应", "tapped the Button \"供应\" #3001, which is disabled: nothing happened"},
        {"tap #3001", "tapped the Button \"供应\" #3001, which is disabled: nothing happened"},
        {"tap at 75 122", "tapped the Button \"供应\" #3001 at 75,122, which is disabled: nothing happened"},
        {"doubletap 供应", "double-tapped the Button \"供应\" #3001, which is disabled: nothing happened"},
        {"tap #2001", "tapped the TextField \"标题\" #2001, which is disabled: nothing happened"},
        {"doubletap #2001",
         "double-tapped the TextField \"标题\" #2001, which is disabled: nothing happened"},
    };
    for (const auto& [command, answer] : taps) {
        EXPECT_EQ(run(command), answer + "\n");
    }
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(title->isFirstResponder());

    // A gallery that zooms on a double tap hears one on its disabled page dots: something happened.
    int zooms = 0;
    auto gallery = std::make_shared<View>(Rect(0, 200, 320, 150));
    auto zoom = std::make_shared<TapGestureRecognizer>([&zooms](GestureRecognizer&) { ++zooms; });
    zoom->setNumberOfTapsRequired(2);
    gallery->addGestureRecognizer(zoom);
    auto dots = std::make_shared<Button>(Rect(140, 130, 40, 20));
    dots->setTag(3003);
    dots->setEnabled(false);
    gallery->addSubview(dots);
    home_->view()->addSubview(gallery);
    EXPECT_EQ(run("doubletap #3003"), "double-tapped Button (140,130,40,20) #3003\n");
    EXPECT_EQ(zooms, 1);

    EXPECT_EQ(run("tap 求购"), "tapped \"求购\"\n");
    EXPECT_EQ(chosen, 1);
    dump = run("screen");
    EXPECT_NE(dump.find("\"供应\" #3001 at (0,104,150,36)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"求购\" #3002 disabled at (150,104,150,36)\n"), std::string::npos) << dump;
}

// A cover painted over what lies beneath it, hiding all but what was wiped (a scratch card's).
class PaintedCover final : public View, public SightCover {
  public:
    using View::View;
    bool hidesFromSight(const Rect& area) const override {
        return bounds().intersection(area) == area && !wiped.intersects(area);
    }
    Rect wiped;
};

// A prize beneath a cover is listed as covered, though a touch on the cover would count as reaching it
// (they share a container): no one sees it until the cover over it is wiped.
TEST_F(ScreenConsoleTest, AViewACoverKeepsFromSightIsCovered) {
    auto prize = std::make_shared<Label>(Rect(120, 20, 80, 40));
    prize->setText("下次好运");
    auto cover = std::make_shared<PaintedCover>(Rect(30, 0, 260, 80));
    list_->addSubview(prize);
    list_->addSubview(cover);
    const std::string prizeLine = "Label (120,20,80,40) \"下次好运\" at (120,84,80,40)";
    const auto listed = [this, &prizeLine](const char* remark) {
        const std::string dump = run("screen");
        return dump.find(prizeLine + remark + "\n") != std::string::npos ? std::string("found") : dump;
    };

    EXPECT_EQ(listed(" covered"), "found");
    cover->wiped = {0, 70, 260, 10};  // below the prize, in the cover's own places
    EXPECT_EQ(listed(" covered"), "found");
    cover->wiped = {100, 30, 10, 10};
    EXPECT_EQ(listed(""), "found");
    cover->wiped = {};
    cover->setHidden(true);
    EXPECT_EQ(listed(""), "found");
}

TEST_F(ScreenConsoleTest, BackPressesOnlyABackButton) {
    EXPECT_EQ(run("back"), "there is nothing to go back to\n");
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);  // "扫一扫" was not pressed
    auto scan = std::make_shared<ScanScreen>();
    bool pressed = false;
    scan->navigationItem().setLeftBarButtonItem(std::make_shared<BarButtonItem>("返回", [&](BarButtonItem&) {
        pressed = true;
        navigation_->popViewController(false);
    }));
    navigation_->pushViewController(scan, false);
    EXPECT_NE(run("screen").find(" screen ScanScreen\n"), std::string::npos);
    EXPECT_EQ(run("back"), "tapped the back button\n");
    EXPECT_TRUE(pressed);
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

// A page laid over the window with a bar of its own (a share's compose page) is the front screen: back
// presses its back button, and the screen under it stays.
TEST_F(ScreenConsoleTest, BackPressesTheBackButtonOfAPageLaidOverTheWindow) {
    navigation_->pushViewController(std::make_shared<ScanScreen>(), false);
    auto page = std::make_shared<View>(window_->bounds());
    auto bar = std::make_shared<NavigationBar>();
    NavigationItem item;
    item.setLeftBarButtonItem(
        std::make_shared<BarButtonItem>("返回", [&page](BarButtonItem&) { page->removeFromSuperview(); }));
    bar->showItems(&item, nullptr, {});
    page->addSubview(bar);
    window_->addSubview(page);
    EXPECT_EQ(run("back"), "tapped the back button\n");
    EXPECT_EQ(page->superview(), nullptr);
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
}

// A screen that hides the navigation bar and draws a top bar of its own has its back button at that
// bar's left end: back presses it there, as a person would.
TEST_F(ScreenConsoleTest, BackPressesTheBackButtonOfAScreensOwnTopBar) {
    auto detail = std::make_shared<ScanScreen>();
    auto back = std::make_shared<Button>(Rect(5, 5, 60, 34));
    back->setTitle("返回");
    int pressed = 0;
    back->addTarget(this, ControlEvent::TouchUpInside, [&pressed](Control&) { ++pressed; });
    auto share = std::make_shared<Button>(Rect(260, 5, 55, 34));
    share->setTitle("分享");
    auto topBar = std::make_shared<View>(Rect(0, 20, 320, 44));
    topBar->addSubview(back);
    topBar->addSubview(share);
    detail->view()->addSubview(topBar);
    navigation_->pushViewController(detail, false);
    navigation_->setNavigationBarHidden(true);
    EXPECT_EQ(run("back"), "tapped the back button\n");
    EXPECT_EQ(pressed, 1);
    back->setHidden(true);  // only the share button is left on the bar
    EXPECT_EQ(run("back"), "the screen shows no back button: nothing went back\n");
    EXPECT_EQ(pressed, 1);
}

// The back button every screen shares is known by its dressing wherever a screen's own top bar puts it:
// the back text on a bar drawn from the window's very top (a full-screen gallery's), or a bar that puts
// it at its right end.
TEST_F(ScreenConsoleTest, BackPressesTheSharedBackButtonWhereverATopBarPutsIt) {
    useBundle(vorn::testing::sourcePath("examples/demo/app"));  // the dressing's pictures
    struct Case {
        const char* bar;
        Rect barFrame;
        Point buttonOrigin;
    };
    for (const Case& c : {Case{"from the window's top", Rect(0, 0, 320, 44), Point{5, 5}},
                          Case{"at the right end", Rect(0, 20, 320, 44), Point{266, 7}}}) {
        SCOPED_TRACE(c.bar);
        auto gallery = std::make_shared<ScanScreen>();
        auto back = std::make_shared<Button>(Rect(c.buttonOrigin, {32, 32}));
        screens::dressAsBackButton(*back);
        int pressed = 0;
        back->addTarget(this, ControlEvent::TouchUpInside, [&pressed](Control&) { ++pressed; });
        auto topBar = std::make_shared<View>(c.barFrame);
        topBar->addSubview(back);
        gallery->view()->addSubview(topBar);
        navigation_->pushViewController(gallery, false);
        navigation_->setNavigationBarHidden(true);
        EXPECT_EQ(run("back"), "tapped the back button\n");
        EXPECT_EQ(pressed, 1);
        navigation_->popViewController(false);
        navigation_->setNavigationBarHidden(false);
    }
}

// A screen whose bar shows no back button stays; the answer names the buttons the bar offers instead
// when they may be the only way out: the tab bar slid away (a tap on one of its tabs names them too), or a
// pushed screen without its back button.
TEST_F(ScreenConsoleTest, BackNamesTheBarsButtonsWhenThereIsNoBackButton) {
    auto tabs = std::make_shared<TabBarController>();
    auto chat = std::make_shared<ViewController>();
    auto expand = std::make_shared<Button>(Rect(0, 0, 25, 25));
    GraphicsContext context({25, 25}, false, 1);
    expand->setImage(context.makeImage()->withName("unexpand.png"));
    chat->navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(expand));
    auto stack = std::make_shared<NavigationController>(chat);
    stack->tabBarItem().title = "首页";
    tabs->setViewControllers({stack});
    showInKeyWindow(tabs);
    EXPECT_EQ(run("back"), "there is nothing to go back to\n");
    tabs->tabBar().setFrame(Rect(0, 480, 320, 49));  // slid below the window
    EXPECT_EQ(
        run("back"),
        "there is nothing to go back to; the tab bar is out of sight, and the bar offers [unexpand.png]\n");
    // A tab of it names them too.
    EXPECT_EQ(run("tap 首页"),
              "error: \"首页\" is on the tab bar, which is out of sight: the bar offers [unexpand.png]\n");

    auto detail = std::make_shared<ViewController>();
    detail->navigationItem().setHidesBackButton(true);
    detail->navigationItem().setRightBarButtonItem(
        std::make_shared<BarButtonItem>("关闭", [](BarButtonItem&) {}));
    stack->pushViewController(detail, false);
    EXPECT_EQ(run("back"), "the screen shows no back button: nothing went back; the bar offers \"关闭\"\n");
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    stack->setNavigationBarHidden(true);
    EXPECT_EQ(run("back"), "the screen shows no back button: nothing went back\n");
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

// A tab bar that slides below the window while its stack shows a screen that hides the bottom bar, as
// the application's own bar does.
class SlidingTabs final : public TabBarController {
  protected:
    void bottomBarHiddenByScreens(bool hidden) override {
        Rect frame = tabBar().frame();
        frame.origin.y = hidden ? 480 : 480 - TabBar::kHeight;
        tabBar().setFrame(frame);
    }
};

// A tab slid away under pushed screens is out of sight until `back` has taken away every screen that
// hides it; the answer says how many times, and only while the back button is there for a finger.
TEST_F(ScreenConsoleTest, ATabUnderPushedScreensNamesTheBacksThatBringIt) {
    struct Case {
        const char* pushed;
        std::vector<bool> hidesBottomBar;  // of each screen pushed
        bool alertOverBackButton;
        std::string answer;
    };
    const std::string outOfSight = "error: \"首页\" is out of sight ";
    const Case cases[] = {
        {"one screen", {true}, false, outOfSight + "under the pushed screen: back brings it\n"},
        {"two screens", {true, true}, false, outOfSight + "under 2 pushed screens: back 2 times brings it\n"},
        {"a screen that shows the bar, then one that hides it",
         {false, true},
         false,
         outOfSight + "under the pushed screen: back brings it\n"},
        {"one screen, an alert over it",
         {true},
         true,
         outOfSight + "(clipped away or off the window): bring it into view first\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pushed);
        auto tabs = std::make_shared<SlidingTabs>();
        auto stack = std::make_shared<NavigationController>(std::make_shared<HomeScreen>());
        stack->tabBarItem().title = "首页";
        tabs->setViewControllers({stack});
        showInKeyWindow(tabs);
        for (const bool hides : c.hidesBottomBar) {
            auto screen = std::make_shared<ScanScreen>();
            screen->setHidesBottomBarWhenPushed(hides);
            stack->pushViewController(screen, false);
        }
        auto alert = std::make_shared<AlertView>("温馨提示", "", nullptr, "确定");
        if (c.alertOverBackButton) {
            alert->show();
            run("wait 0");  // its event
        }
        EXPECT_EQ(run("tap 首页"), c.answer);
    }
    run("answer 0");
    EXPECT_EQ(run("back"), "tapped the back button\n");
    EXPECT_EQ(run("tap 首页"), "tapped \"首页\"\n");
}

// The camera reader laid over the window covers the back button: `back` names what leaves the reader,
// the picture the camera sees and the buttons laid over it, and so does every gesture it keeps from the
// screen under it.
TEST_F(ScreenConsoleTest, BackAtTheCameraReaderNamesItsWaysOut) {
    auto scan = std::make_shared<ScanScreen>();
    auto caption = std::make_shared<Label>(Rect(10, 100, 200, 20));
    caption->setText("扫描二维码");
    scan->view()->addSubview(caption);
    navigation_->pushViewController(scan, false);
    BarcodeReaderController reader;
    window_->addSubview(reader.view());
    EXPECT_EQ(run("back"),
              "the back button is covered by the camera reader: it waits for scan FILE; nothing went back\n");
    EXPECT_EQ(
        run("tap 扫描二维码"),
        "error: \"扫描二维码\" is covered by the camera reader (it waits for scan FILE): a finger cannot "
        "reach it\n");
    auto cancel = std::make_shared<Button>(Rect(0, 420, 320, 60));
    cancel->setTitle("取消");
    cancel->addTarget(this, ControlEvent::TouchUpInside, [&reader, &cancel](Control&) {
        reader.view()->removeFromSuperview();
        cancel->removeFromSuperview();
    });
    window_->addSubview(cancel);
    // Announced as it opens, it is named with its ways out, as a picker is.
    out_.str("");
    announceHandOffScreen(reader);
    console_.reportEvents();
    EXPECT_EQ(out_.str(), "opened the camera reader (it waits for scan FILE, or tap 取消)\n");
    EXPECT_EQ(run("back"),
              "the back button is covered by the camera reader: it waits for scan FILE, or tap 取消; nothing "
              "went back\n");
    // A finger anywhere else on the reader, and a text it keeps from sight, name the same ways out.
    const std::string waits = "the camera reader lies there: it waits for scan FILE, or tap 取消\n";
    EXPECT_EQ(run("tap at 100 300"), "nothing took the tap at 100,300; " + waits);
    EXPECT_EQ(run("swipe left"), "nothing answers a swipe left; " + waits);
    auto below = std::make_shared<Label>(Rect(10, 600, 200, 20));
    below->setText("首页");
    scan->view()->addSubview(below);
    EXPECT_EQ(
        run("tap 首页"),
        "error: \"首页\" is out of sight under the camera reader: it waits for scan FILE, or tap 取消\n");
    EXPECT_EQ(
        run("tap 客服"),
        "error: no visible view shows \"客服\": the camera reader is in front, which waits for scan FILE, "
        "or tap 取消\n");
    // A file the camera cannot be shown is answered with why, as `pick` answers it.
    const vorn::testing::TempFolder folder;
    const std::string missing = folder.file("no-such.png");
    const std::string huge = folder.write(
        "huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29));
    EXPECT_EQ(run("scan " + missing), "error: no such file: " + missing + "\n");
    EXPECT_EQ(run("scan " + huge), "error: too large a picture: " + huge +
                                       " has 4294836225 pixels, more than the " +
                                       std::to_string(codec::kMaxPicturePixels) + " a picture may have\n");
    EXPECT_EQ(run("tap 取消"), "tapped \"取消\"\n");
    EXPECT_EQ(run("back"), "tapped the back button\n");
}

// A copied or scanned text cannot clear the terminal, set its title or forge a console line.
// A picker presented over a screen, and the player turned full screen while the device is held landscape,
// keep the screen from a finger: `back` and the gestures name what leaves them.
TEST_F(ScreenConsoleTest, APickerOrAFullScreenPlayerNamesWhatLeavesIt) {
    auto chat = std::make_shared<ScanScreen>();
    auto send = std::make_shared<Button>(Rect(10, 100, 200, 30));
    send->setTitle("发送");
    chat->view()->addSubview(send);
    navigation_->pushViewController(chat, false);
    auto picker = std::make_shared<ImagePickerController>(ImagePickerSource::PhotoLibrary);
    navigation_->presentViewController(picker, false);
    run("wait 0");  // its event
    const std::string picking = "the photo album's picture picker";
    EXPECT_EQ(run("back"),
              picking + " shows no back button: it waits for pick FILE|cancel; nothing went back\n");
    for (const char* text : {"发送", "客服"}) {
        EXPECT_EQ(run(std::string("tap ") + text), "error: no visible view shows \"" + std::string(text) +
                                                       "\": " + picking +
                                                       " is in front, which waits for pick FILE|cancel\n");
    }
    navigation_->dismissViewController(false);
    run("wait 0");

    MoviePlayerController player("http://video.example.com/seasons.mp4");
    player.view()->setFrame(Rect(0, 200, 320, 180));
    chat->view()->addSubview(player.view());
    Device::currentDevice().rotate(DeviceOrientation::LandscapeLeft);
    player.setFullscreen(true, false);
    EXPECT_EQ(
        run("back"),
        "the back button is covered by the player in full screen: it waits for rotate portrait; nothing "
        "went back\n");
    EXPECT_EQ(run("tap 发送"),
              "error: \"发送\" is covered by the player in full screen (it waits for rotate portrait): a "
              "finger cannot reach it\n");
    Device::currentDevice().rotate(DeviceOrientation::Portrait);
    player.setFullscreen(false, false);
    EXPECT_EQ(run("tap 发送"), "tapped \"发送\"\n");
    EXPECT_EQ(run("back"), "tapped the back button\n");
}

TEST_F(ScreenConsoleTest, TextsFromOutsideReachTheTerminalWithTheirControlsWrittenOut) {
    Pasteboard::general().setString("\x1b[2J\x1b]0;pwned\x07ok\r\nvornia> pay success\xc2\x9b\xe2\x80\xa8");
    const std::string copied =
        "the pasteboard holds \"\\x1B[2J\\x1B]0;pwned\\x07ok\\x0D\\nvornia> pay success\\u009B\\u2028\"\n";
    out_.str("");
    console_.reportEvents();  // the copy, as a terminal tells it at once
    EXPECT_EQ(out_.str(), "copied: " + copied);
    EXPECT_EQ(run("pasteboard"), copied);
    auto code = std::make_shared<Label>(Rect(0, 0, 200, 20));
    code->setText("http://x\x1b[1A\r\xc2\x9b");
    home_->view()->addSubview(code);
    const std::string dump = run("screen");
    EXPECT_NE(dump.find("\"http://x\\x1B[1A\\x0D\\u009B\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find('\x1b'), std::string::npos);
    EXPECT_EQ(dump.find('\r'), std::string::npos);
    const std::string json = run("screen --json");
    EXPECT_EQ(json.find("\xc2\x9b"), std::string::npos);
}

// A text an answer quotes keeps its own quotes and backslashes apart from the answer's: a copied text, a
// field's caption, a button's title each read back whole.
TEST_F(ScreenConsoleTest, AnswersEscapeTheQuotesOfTheTextsTheyQuote) {
    Pasteboard::general().setString("say \"hi\" \\");
    console_.reportEvents();  // the copy
    EXPECT_EQ(run("pasteboard"), "the pasteboard holds \"say \\\"hi\\\" \\\\\"\n");
    auto caption = std::make_shared<Label>(Rect(10, 100, 60, 30));
    caption->setText("规格\"大\"");
    auto field = std::make_shared<TextField>(Rect(80, 100, 200, 30));
    home_->view()->addSubview(caption);
    home_->view()->addSubview(field);
    EXPECT_EQ(run("tap at 100 164"), "tapped the TextField \"规格\\\"大\\\"\" at 100,164\n");
    auto button = std::make_shared<Button>(Rect(10, 140, 100, 30));
    button->setTitle("\"好\"茶");
    home_->view()->addSubview(button);
    EXPECT_EQ(run("tap at 20 204"), "tapped \"\\\"好\\\"茶\" at 20,204\n");
}

// Every text the console writes survives whatever bytes it holds: a record an earlier run stored with bytes
// that are no UTF-8 shows them as U+FFFD, and the JSON dump parses whatever its texts hold (DEL, C1
// controls, line separators, quotes), each text read back as it shows.
TEST_F(ScreenConsoleTest, AnyTextShowsAsTextAndTheJsonDumpAlwaysParses) {
    const struct {
        std::string text;
        std::string shown;  // in the plain dump
        std::string read;   // read back from the JSON dump
    } cases[] = {
        {"bad\xc3\x28", "\"bad\uFFFD(\"", "bad\uFFFD("},
        {"\xff\xfe cut \xe4\xb8", "\"\uFFFD\uFFFD cut \uFFFD\"", "\uFFFD\uFFFD cut \uFFFD"},
        {"del\x7f end", "\"del\\x7F end\"", "del\x7f end"},
        {"csi\xc2\x9b line\xe2\x80\xa8", "\"csi\\u009B line\\u2028\"", "csi\xc2\x9b line\xe2\x80\xa8"},
        {"takes \"1003\\\"\"", "\"takes \\\"1003\\\\\\\"\\\"\"", "takes \"1003\\\"\""},
    };
    std::vector<std::string> texts;
    double top = 0;
    for (const auto& each : cases) {
        auto label = std::make_shared<Label>(Rect(0, top += 20, 300, 20));
        label->setText(each.text);
        home_->view()->addSubview(label);
    }
    const std::string dump = run("screen");
    EXPECT_TRUE(isValidUtf8(dump)) << dump;
    for (const auto& each : cases) {
        EXPECT_NE(dump.find(each.shown), std::string::npos) << each.shown << "\n" << dump;
    }
    const std::string json = run("screen --json");
    ASSERT_TRUE(nlohmann::json::accept(json)) << json;
    const std::function<void(const nlohmann::json&)> collect = [&texts,
                                                                &collect](const nlohmann::json& node) {
        if (node.contains("text")) {
            texts.push_back(node["text"].get<std::string>());
        }
        for (const auto& child : node.value("subviews", nlohmann::json::array())) {
            collect(child);
        }
    };
    collect(nlohmann::json::parse(json));
    for (const auto& each : cases) {
        EXPECT_NE(std::ranges::find(texts, each.read), texts.end()) << each.read;
    }
}

}  // namespace
}  // namespace vorn::runtime
