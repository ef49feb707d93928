/*
 * Checks how the on-screen keyboard follows text focus and how a label splits font markup into
 * coloured runs. The keyboard tests put a view tree in a key window, move or drop the first
 * responder, and then compare the state left on the window, its inputs or the notifications
 * posted. Where notifications are recorded, the observers are registered before the first focus,
 * so the records begin with no keyboard up. The label test needs no window: it sets text on one
 * label and reads back its runs, displayed text and size.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Keyboard.h"
#include "Platform/UI/RichTextLabel.h"
#include "Platform/UI/TextInput.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::testing {
namespace {

class KeyboardAndRichTextTest : public UiTest {};

TEST_F(KeyboardAndRichTextTest, TheKeyboardRisesWithTheFirstFocusAndGoesWithTheLast) {
    auto root = std::make_shared<platform::ViewController>();
    const auto window = showInKeyWindow(root);
    auto first = std::make_shared<platform::TextField>(platform::Rect{0, 0, 100, 30});
    auto second = std::make_shared<platform::TextView>(platform::Rect{0, 40, 100, 30});
    root->view()->addSubview(first);
    root->view()->addSubview(second);

    std::vector<std::string> heard;
    platform::Rect shownFrame;
    // Declared after the locals its handlers write by reference, so it is destroyed before them.
    platform::NotificationObservations observations;
    for (const char* name :
         {platform::kKeyboardWillChangeFrameNotification, platform::kKeyboardWillShowNotification,
          platform::kKeyboardDidShowNotification, platform::kKeyboardWillHideNotification,
          platform::kKeyboardDidHideNotification}) {
        // One handler serves all five names, so the list keeps their order relative to each other.
        observations.observe(name, [&heard, &shownFrame](const platform::Notification& notification) {
            heard.push_back(notification.name);
            if (notification.name == platform::kKeyboardDidShowNotification) {
                shownFrame = platform::keyboardEndFrame(notification);
            }
        });
    }
    ASSERT_TRUE(first->becomeFirstResponder());
    // Comparing whole vectors also fails on a repeated or extra notification, not just on a wrong
    // order.
    EXPECT_EQ(heard, (std::vector<std::string>{platform::kKeyboardWillChangeFrameNotification,
                                               platform::kKeyboardWillShowNotification,
                                               platform::kKeyboardDidShowNotification}));
    // No accessory is set here, so the end frame is the keyboard alone, resting on the window's
    // bottom edge.
    EXPECT_EQ(shownFrame.y(), window->bounds().height() - platform::kKeyboardHeight);
    EXPECT_EQ(shownFrame.width(), window->bounds().width());

    // Emptied so that the next check sees only what the handover from one input to the other
    // posts.
    heard.clear();
    ASSERT_TRUE(second->becomeFirstResponder());  // the keyboard stays up
    EXPECT_TRUE(heard.empty());
    second->resignFirstResponder();
    EXPECT_EQ(heard, (std::vector<std::string>{platform::kKeyboardWillChangeFrameNotification,
                                               platform::kKeyboardWillHideNotification,
                                               platform::kKeyboardDidHideNotification}));
}

// The window shows the keyboard along its bottom and the focused input's accessory just above it; the
// focus moving swaps the accessory, and an input leaving the window while focused takes the keyboard
// with it, as its editing ends.
TEST_F(KeyboardAndRichTextTest, TheFocusedInputsAccessoryStandsAboveTheKeyboard) {
    auto root = std::make_shared<platform::ViewController>();
    const auto window = showInKeyWindow(root);
    auto first = std::make_shared<platform::TextField>(platform::Rect{0, 0, 100, 30});
    auto second = std::make_shared<platform::TextView>(platform::Rect{0, 40, 100, 30});
    // The 5, 5 origin does not survive: the window places the bar at x 0 and keeps only its 320 by
    // 40 size.
    auto firstBar = std::make_shared<platform::View>(platform::Rect{5, 5, 320, 40});
    auto secondBar = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 44});
    first->setInputAccessoryView(firstBar);
    second->setInputAccessoryView(secondBar);
    root->view()->addSubview(first);
    root->view()->addSubview(second);
    int ended = 0;
    int firstEnded = 0;
    // Each counter's address serves as the target, which gives the two registrations distinct
    // targets.
    second->addTarget(&ended, platform::ControlEvent::EditingDidEnd,
                      [&ended](platform::Control&) { ++ended; });
    first->addTarget(&firstEnded, platform::ControlEvent::EditingDidEnd,
                     [&firstEnded](platform::Control&) { ++firstEnded; });
    platform::Duration hideDuration{};
    std::vector<platform::Rect> changes;
    platform::NotificationObservations observations;
    observations.observe(platform::kKeyboardWillHideNotification,
                         [&hideDuration](const platform::Notification& told) {
                             hideDuration = platform::keyboardAnimationDuration(told);
                         });
    observations.observe(platform::kKeyboardWillChangeFrameNotification,
                         [&changes](const platform::Notification& told) {
                             changes.push_back(platform::keyboardEndFrame(told));
                         });

    EXPECT_EQ(window->keyboard(), nullptr);
    ASSERT_TRUE(first->becomeFirstResponder());
    ASSERT_NE(window->keyboard(), nullptr);
    const double keyboardTop = window->bounds().height() - platform::kKeyboardHeight;
    // The keyboard view's own frame leaves the accessory out; the literal 216 has to agree with
    // kKeyboardHeight.
    EXPECT_EQ(window->keyboard()->frame(), (platform::Rect{0, keyboardTop, window->bounds().width(), 216}));
    EXPECT_EQ(firstBar->superview(), window.get());
    EXPECT_EQ(firstBar->frame(), (platform::Rect{0, keyboardTop - 40, 320, 40}));
    // The frame the screens hear takes in the accessory.
    ASSERT_EQ(changes.size(), 1u);
    // 216 of keyboard plus 40 of bar gives 256, and the top edge rises by the same 40.
    EXPECT_EQ(changes.back(), (platform::Rect{0, keyboardTop - 40, window->bounds().width(), 256}));
    // The keyboard and its bar take every touch inside their frames: nothing beneath is reached.
    EXPECT_EQ(window->hitTest({10, keyboardTop + 10}), window->keyboard());
    EXPECT_EQ(window->hitTest({10, keyboardTop - 20}), firstBar.get());

    ASSERT_TRUE(second->becomeFirstResponder());
    // The old bar is detached from the window, not merely covered by the new one.
    EXPECT_EQ(firstBar->superview(), nullptr);
    EXPECT_EQ(secondBar->frame(), (platform::Rect{0, keyboardTop - 44, 320, 44}));
    ASSERT_EQ(changes.size(), 2u);
    // 216 + 44 = 260. The keyboard stays up, but the differing bar height changes the frame, so
    // this handover does post a change.
    EXPECT_EQ(changes.back().height(), 260);

    // Nothing resigns explicitly here; leaving the window is what has to end the editing and lower
    // the keyboard.
    second->removeFromSuperview();
    EXPECT_EQ(window->keyboard(), nullptr);
    EXPECT_EQ(secondBar->superview(), nullptr);
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(hideDuration, platform::Duration(platform::kKeyboardAnimationSeconds));
    // When hiding, the end frame's top lies on the window's bottom edge, so the keyboard ends just
    // out of view.
    EXPECT_EQ(changes.back().y(), window->bounds().height());
    // The first input ended its editing when the second took the focus; it hears nothing more.
    EXPECT_EQ(firstEnded, 1);
    first->removeFromSuperview();
    EXPECT_EQ(firstEnded, 1);
}

// A screen that is its input's delegate goes while the input has the focus: the keyboard goes with it,
// and the screen, half destroyed, is not called back from its own teardown.
TEST_F(KeyboardAndRichTextTest, AScreenGoingWithAFocusedInputIsNotCalledFromItsTeardown) {
    // The counter is held by reference so that it can still be read after the form is destroyed.
    struct Form : platform::ViewController, platform::TextInputDelegate {
        explicit Form(int& ended) : ended_(ended) {}
        void didEndEditing(platform::TextInput& /*input*/) override { ++ended_; }
        int& ended_;
    };
    int ended = 0;
    auto root = std::make_shared<platform::ViewController>();
    const auto window = showInKeyWindow(root);
    auto form = std::make_shared<Form>(ended);
    auto field = std::make_shared<platform::TextField>(platform::Rect{0, 0, 100, 30});
    // The delegate is passed as a raw pointer, so the field does not own the form and can outlive
    // it.
    field->setDelegate(form.get());
    form->view()->addSubview(field);
    // Only the form's view joins the tree, so the reset below gives up the test's one handle on
    // the controller.
    root->view()->addSubview(form->view());
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_NE(window->keyboard(), nullptr);

    form.reset();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(window->keyboard(), nullptr);
    // The local handle keeps the field alive past its screen, so it can be asked for its window,
    // which must be gone.
    EXPECT_EQ(field->window(), nullptr);
}

TEST_F(KeyboardAndRichTextTest, TheRichTextLabelReadsColourRunsAndNoOtherMarkup) {
    platform::RichTextLabel label({0, 0, 100, 0});
    label.setTextColor(platform::Color::black());
    // Covers both quote styles and the short colour form, where #0f0 doubles each digit to
    // #00ff00. The last closing tag has no opening partner.
    label.setText(R"(<font color="#ff0000">红</font> <b>x</b><font color='#0f0'>绿</font></font>)");
    // The space and the bold tags share the label's colour, so they form one run. The unmatched
    // closing tag stays as literal text.
    const std::vector<platform::RichTextLabel::Run> expected = {{"红", platform::Color::rgba(1, 0, 0)},
                                                                {" <b>x</b>", platform::Color::black()},
                                                                {"绿", platform::Color::rgba(0, 1, 0)},
                                                                {"</font>", platform::Color::black()}};
    EXPECT_EQ(label.runs(), expected);
    EXPECT_EQ(label.displayedText(), "红 <b>x</b>绿</font>");

    // A colour that is not one keeps the colour around it; an unclosed run lasts to the end.
    label.setText(R"(<font color="red">a<font color="#00f">b)");
    // The tag with the bad colour is still consumed: "a" falls back to the label's black, and "b"
    // runs blue to the end.
    ASSERT_EQ(label.runs().size(), 2U);
    EXPECT_EQ(label.runs()[0].color, platform::Color::black());
    EXPECT_EQ(label.runs()[1].color, platform::Color::rgba(0, 0, 1));

    // Lines wrap at the label's width with the spacing between them; paragraphs become the replacement.
    label.setFont(platform::Font::systemFont(10));
    label.setLineSpacing(5);
    // An empty replacement drops the newline, leaving the 40 letters as a single paragraph.
    label.setParagraphReplacement("");
    std::string paragraph(40, 'a');
    paragraph.push_back('\n');
    label.setText(paragraph);
    EXPECT_EQ(label.displayedText(), std::string(40, 'a'));
    const double line = platform::Font::systemFont(10).lineHeight();
    // The 40 letters wrap onto two lines at width 100. Spacing counts only between lines, so it is
    // added once, and the dropped newline adds no third line.
    EXPECT_DOUBLE_EQ(label.optimumSize().height, 2 * line + 5);
}

}  // namespace
}  // namespace vorn::testing
