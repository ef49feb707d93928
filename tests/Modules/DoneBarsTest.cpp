// The inputs that carry a done bar above the keyboard: while one has the focus the window shows its bar
// just above the keys, and the bar's button ends the editing, so the keyboard goes.
#include <gtest/gtest.h>

#include "Platform/UI/Keyboard.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Toolbar.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/ModuleScreenTest.h"

namespace vorn::testing {
namespace {

class DoneBarsTest : public ModuleScreenTest {
  protected:
    // Adds the bar's title to the base fixture's texts instead of replacing them, since the
    // screens still need the others. The cases below expect this very word.
    Dictionary languageTexts() const override {
        Dictionary texts = ModuleScreenTest::languageTexts();
        texts["DONE_STRING"] = "完成";
        return texts;
    }
};

// Walks through the inputs by their view tags, focusing one at a time and closing it through its
// bar before going on to the next.
TEST_F(DoneBarsTest, EachInputsBarStandsAboveTheKeysAndItsButtonPutsThemAway) {
    struct Case {
        const char* screen;
        std::vector<int> tags;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"MemberLayout1ViewController", {201, 202}, "完成"},
        {"VornMemberBaseRegisterViewController", {301, 302, 303, 304, 305}, "完成"},
        {"VornMemberBaseForgetPasswordViewController", {401}, "完成"},
        {"VornMemberBaseChangePasswordViewController", {501, 502, 503}, "完成"},
        {"VornMemberBaseChangeNibnameViewController", {701}, "完成"},
        {"User_FeedbackLayout1ViewController", {802}, "完成"},
        {"QuonPhoto_Info_Post_TabLayout1PublicInfoViewController", {2001, 2002, 2003}, "完成"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.screen);
        const auto screen = showScreen<platform::ViewController>(each.screen);
        ASSERT_NE(screen, nullptr);
        // Starts empty for each screen: the first input sets it and the later ones are compared
        // with it. It serves for comparing identity and owns nothing.
        const platform::View* sharedBar = nullptr;
        for (const int tag : each.tags) {
            SCOPED_TRACE(tag);
            // The tag finds a plain view, so the cast also fails the test when the tag belongs to
            // something other than a text input.
            auto* input = dynamic_cast<platform::TextInput*>(screen->view()->viewWithTag(tag));
            ASSERT_NE(input, nullptr);
            const auto bar = std::dynamic_pointer_cast<platform::Toolbar>(input->inputAccessoryView());
            ASSERT_NE(bar, nullptr);
            // The inputs of a screen share one bar.
            EXPECT_TRUE(sharedBar == nullptr || sharedBar == bar.get());
            sharedBar = bar.get();
            ASSERT_TRUE(input->becomeFirstResponder());
            ASSERT_NE(window_->keyboard(), nullptr);
            // The bar is placed in the window itself, not in the screen's view.
            EXPECT_EQ(bar->superview(), window_.get());
            // The bar is 40 high and starts 40 above the keyboard, so its lower edge meets the
            // keys without a gap.
            EXPECT_EQ(bar->frame(), (platform::Rect{0, window_->keyboard()->frame().y() - 40, 320, 40}));
            ASSERT_EQ(bar->buttons().size(), 1u);
            EXPECT_EQ(bar->buttons().front()->currentTitle(), each.title);
            ASSERT_TRUE(platform::tap(*bar->buttons().front()));
            EXPECT_FALSE(input->isFirstResponder());
            // With the keyboard gone, the next input starts from the same state as the first.
            EXPECT_EQ(window_->keyboard(), nullptr);
        }
    }
}

}  // namespace
}  // namespace vorn::testing
