#include <gtest/gtest.h>

#include "Classes/Screens/NavigationBarSkin.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "tests/Shell/ShellTestSupport.h"

namespace vorn::testing {
namespace {

class NavigationBarSkinTest : public ShellTest {
  protected:
    // A bar picture whose upper half is red and lower half blue, so that the height it was drawn at
    // shows in where the colours meet.
    void writeTwoToned(const std::string& relative, double width, double height) {
        platform::GraphicsContext context({width, height}, true, 1);
        context.fill(platform::Rect(0, 0, width, height / 2), red());
        context.fill(platform::Rect(0, height / 2, width, height / 2), blue());
        bundle_.write("projectinfo.bundle/www/" + relative, context.makeImage()->pngData());
    }

    static platform::Color red() { return platform::Color::rgba(1, 0, 0); }
    static platform::Color blue() { return platform::Color::rgba(0, 0, 1); }

    // The colour of the bar's picture at a height in points.
    static platform::Color barColorAt(const platform::NavigationBar& bar, double y) {
        const platform::ImagePtr& picture = bar.backgroundImage();
        return picture->pixelAt(static_cast<int>(10 * picture->scale()),
                                static_cast<int>(y * picture->scale()));
    }
};

TEST_F(NavigationBarSkinTest, EveryBarIsDrawnAsHighAsTheTemplatesTabBar) {
    // Drawn 49 points high, the colours meet at 24.5: row 23 is still red (at 44 it would be blue).
    writeTwoToned("css/skin-016/images/nav-blue-bg.png", 320, 44);
    struct Case {
        const char* navBar;
        const char* picture;
    };
    for (const Case& c : {Case{"", "nav-blue-bg.png"}, Case{"default", "nav-blue-bg.png"},
                          Case{"http://cdn.example.com/bar.png?v=1", "bar.png"}}) {
        SCOPED_TRACE(c.navBar);
        writeTwoToned("homepage/navBar/bar.png", 320, 64);
        Dictionary data = description("layout16", {});
        data["navBar"] = c.navBar;
        install(data);
        VornUINavigationViewController stack(std::make_shared<platform::ViewController>());
        platform::NavigationBar& bar = stack.navigationBar();
        ASSERT_NE(bar.backgroundImage(), nullptr);
        EXPECT_EQ(bar.backgroundImage()->name(), c.picture);
        EXPECT_EQ(bar.backgroundImage()->size(), (platform::Size{320, 44}));
        EXPECT_EQ(barColorAt(bar, 23), red());
    }

    // A home layout without a template entry has no tab-bar height: nothing is drawn.
    install(description("layout2", {}));
    VornUINavigationViewController bare(std::make_shared<platform::ViewController>());
    EXPECT_EQ(bare.navigationBar().backgroundImage(), nullptr);
}

TEST_F(NavigationBarSkinTest, BarsOfOneSizeShareOneDrawingUntilThePictureChanges) {
    writeTwoToned("homepage/navBar/bar.png", 320, 64);
    Dictionary data = description("layout16", {});
    data["navBar"] = "bar.png";
    install(data);
    VornUINavigationViewController first(std::make_shared<platform::ViewController>());
    VornUINavigationViewController second(std::make_shared<platform::ViewController>());
    const platform::ImagePtr drawn = first.navigationBar().backgroundImage();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(second.navigationBar().backgroundImage(), drawn);

    // Another picture in the file is drawn anew.
    platform::GraphicsContext allBlue({320, 40}, true, 1);
    allBlue.fill(platform::Rect(0, 0, 320, 40), blue());
    bundle_.write("projectinfo.bundle/www/homepage/navBar/bar.png", allBlue.makeImage()->pngData());
    VornUINavigationViewController third(std::make_shared<platform::ViewController>());
    EXPECT_NE(third.navigationBar().backgroundImage(), drawn);
    EXPECT_EQ(barColorAt(third.navigationBar(), 5), blue());
}

TEST_F(NavigationBarSkinTest, ABaseScreenLaysItsOwnBarBackgroundFittedTo44) {
    writeTwoToned("homepage/navBar/bar.png", 320, 64);
    Dictionary data = description("layout16", {});
    data["navBar"] = "bar.png";
    install(data);
    auto screen = std::make_shared<VornBaseViewController>();
    VornUINavigationViewController stack(screen);
    screen->view();
    platform::NavigationBar& bar = stack.navigationBar();
    ASSERT_NE(bar.backgroundImage(), nullptr);
    EXPECT_EQ(bar.backgroundImage()->size(), (platform::Size{320, 44}));
    EXPECT_EQ(barColorAt(bar, 23), blue());  // the whole picture in 44 points: halves meet at 22
}

TEST_F(NavigationBarSkinTest, SharedBackgroundStaysAtTheBackOfTheBarItWasMadeFor) {
    auto& shared = screens::NavigationBarBackground::shared();
    platform::NavigationBar receiving(platform::Rect(0, 20, 300, 40));
    auto picture =
        platform::Image::fromData(platform::GraphicsContext({320, 44}, true, 1).makeImage()->pngData());

    auto bar = shared.barWithBackground(receiving, picture);
    EXPECT_EQ(bar->frame(), platform::Rect(0, 0, 320, 44));
    ASSERT_NE(shared.sharedView(), nullptr);
    EXPECT_EQ(shared.sharedView()->superview(), bar.get());
    EXPECT_EQ(shared.sharedView()->frame(), platform::Rect(0, 0, 300, 40));
    EXPECT_TRUE(receiving.subviews().empty());

    auto title = std::make_shared<platform::Label>();
    shared.insertSubview(*bar, title, 0);
    EXPECT_EQ(bar->subviews().front(), shared.sharedView());
    EXPECT_EQ(bar->subviews().back(), title);

    // Another bar only gets the ordinary insertion; a bar made without a picture keeps the shared view.
    auto other = shared.barWithBackground(receiving, nullptr);
    EXPECT_TRUE(other->subviews().empty());
    EXPECT_EQ(shared.sharedView()->superview(), bar.get());
    auto label = std::make_shared<platform::Label>();
    shared.insertSubview(*other, label, 0);
    EXPECT_EQ(other->subviews(), std::vector<std::shared_ptr<platform::View>>{label});

    // A new picture replaces the shared view.
    const auto first = shared.sharedView();
    shared.barWithBackground(receiving, picture);
    EXPECT_NE(shared.sharedView(), first);
}

}  // namespace
}  // namespace vorn::testing
