// In a skin without "back.png" every screen that draws its own way back shows the back text on the
// application's "nav_btn_back.png" instead, and a tap on it leads back to the screen it was opened from.
#include <gtest/gtest.h>

#include "Classes/Modules/FlexiForm/FlexiFormGallery.h"
#include "Classes/Modules/Gallery/Photo_GalleryLayout4ViewController.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kPictureAddress = "http://pics.example/tea.png";

class WayBackTest : public MemberTest {
  protected:
    void SetUp() override {
        MemberTest::SetUp();
        // A tab-bar home: a stack presented under it gives its first screen no back button, so the
        // screen's own is the only way out.
        platform::writePropertyList(
            bundle_.file("config.plist"),
            {{"Templates",
              {{"layout16", {{"templateType", 1}, {"tabBarHeight", 49}, {"navigationBarHeight", 44}}}}}});
        platform::GraphicsContext picture({49, 29}, true, 1);
        picture.fill({0, 0, 49, 29}, platform::Color::gray());
        bundle_.write("nav_btn_back.png", picture.makeImage()->pngData());
        registerScreen<VornBaseViewController>("CallerScreen");
        // The viewers' picture is at hand and the slideshow has it, so nothing loads over the screens.
        VornLocalManager::sharedManager().saveImageToLocal(kPictureAddress,
                                                           EncodableImage(*picture.makeImage()));
        serve(Photo_GalleryLayout4ViewController::kAction,
              Dictionary::array({{{"photoGalleryDetailVO", {{"pictureURL", kPictureAddress}}}}}));
    }

    // A fresh window whose stack holds the screen a person opens the others from.
    void showCaller() { caller_ = showScreen<VornBaseViewController>("CallerScreen"); }

    // The screen of the class, handed one picture record as the lists hand their viewers.
    std::shared_ptr<platform::ViewController> screenOf(const std::string& className) const {
        auto screen = className == "FlexiFormGallery" ? std::make_shared<form::FlexiFormGallery>()
                                                      : screens::createScreen(className);
        if (auto* receiver = dynamic_cast<DataResourceReceiver*>(screen.get())) {
            receiver->setDataResource(
                Dictionary::array({{{"title", "龙井"}, {"pictureURL", kPictureAddress}}}));
        }
        return screen;
    }
    void push(const std::string& className) { navigation_->pushViewController(screenOf(className), true); }
    void present(const std::string& className) {
        navigation_->presentViewController(
            std::make_shared<VornUINavigationViewController>(screenOf(className)), true);
    }

    // The front-most button a person sees showing the back text; none when no view shows it.
    platform::Button* shownBackText() const {
        const auto shown = platform::findViews(*window_, [](const platform::View& view) {
            return view.displayedText() == " 返回" && view.isVisibleInTree();
        });
        return shown.empty() ? nullptr : dynamic_cast<platform::Button*>(shown.back());
    }

    bool backAtCaller() const {
        return navigation_->topViewController() == caller_.get() && !navigation_->presentedViewController();
    }

    std::shared_ptr<VornBaseViewController> caller_;
};

TEST_F(WayBackTest, EveryOwnWayBackShowsTheBackTextWithoutTheSkinsPictureAndLeadsBack) {
    struct Case {
        const char* screen;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the login prompt of a member-only entry",
         [] {
             EXPECT_FALSE(screens::passLoginGate("CircleLayout1ViewController"));
         }},
        {"the registration agreement",
         [this] {
             push(member::kAgreementScreen);
         }},
        {"the video player",
         [this] {
             present("Video_GalleryLayout1DetailViewController");
         }},
        {"the picture viewer",
         [this] {
             push("VornShowImageViewController");
         }},
        {"the photo slideshow",
         [this] {
             push("Photo_GalleryLayout4ViewController");
         }},
        {"the comment's picture",
         [this] {
             push("QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController");
         }},
        {"the circle's picture",
         [this] {
             push("VornCircleBaseShowImageViewController");
         }},
        {"the sent form's picture",
         [this] {
             push("FlexiFormGallery");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        showCaller();
        c.open();
        settle();
        advance(3);  // the opening ends, and so does any word a failed load showed
        platform::Button* back = shownBackText();
        if (back == nullptr) {
            ADD_FAILURE() << "no back text shows";
            continue;
        }
        EXPECT_EQ(back->frame().size, (platform::Size{49, 29}));
        EXPECT_TRUE(back->titleLabel().font().isBold());
        ASSERT_NE(back->currentBackgroundImage(), nullptr);
        EXPECT_EQ(back->currentBackgroundImage()->name(), "nav_btn_back.png");
        EXPECT_TRUE(platform::tap(*back));
        advance(1);
        EXPECT_TRUE(backAtCaller());
    }
}

}  // namespace
}  // namespace vorn::testing
