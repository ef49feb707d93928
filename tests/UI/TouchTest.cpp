/*
 * Sends taps, strokes and typing into a key window and checks who receives them: controls, gesture
 * recognisers, the focused text field, the keyboard or one of several nested scroll views. The
 * fixture puts an empty screen into the window before each test, and the tests add their views to
 * it. The touch helpers report whether the touch reached its target, not whether anything came of
 * it, so counters and lists filled by the handlers show the effect.
 */
#include "Platform/UI/Button.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

class TouchTest : public testing::UiTest {
  protected:
    void SetUp() override {
        // Must come first: it resets the application, and the window made key below has to belong
        // to the fresh one.
        UiTest::SetUp();
        root_ = std::make_shared<ViewController>();
        window_ = showInKeyWindow(root_);
    }
    View& screen() { return *root_->view(); }

    std::shared_ptr<ViewController> root_;
    std::shared_ptr<Window> window_;
};

TEST_F(TouchTest, ButtonsTakeTapsOnlyWhenEnabledAndUncovered) {
    auto button = std::make_shared<Button>(Rect(10, 10, 100, 40));
    button->setTitle("Buy");
    int taps = 0;
    // `this` is the key under which the action is stored; removeTarget(this) below takes it away
    // again.
    button->addTarget(this, ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    screen().addSubview(button);

    EXPECT_TRUE(tap(*button));
    EXPECT_EQ(taps, 1);
    button->setEnabled(false);
    EXPECT_TRUE(tap(*button));  // the finger lands on it, but it does nothing
    EXPECT_EQ(taps, 1);
    button->setEnabled(true);

    // Added after the button and so in front of it. It has no handler of its own, yet it stops the
    // tap.
    auto cover = std::make_shared<View>(Rect(0, 0, 320, 100));
    screen().addSubview(cover);
    EXPECT_FALSE(tap(*button));
    EXPECT_EQ(taps, 1);
    cover->setUserInteractionEnabled(false);  // an inert cover lets touches through
    EXPECT_TRUE(tapText(*window_, "Buy"));
    EXPECT_EQ(taps, 2);
    button->removeTarget(this);
    tap(*button);
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchTest, SegmentedControlsTakeTheTapOnTheSegmentUnderTheFinger) {
    auto control =
        std::make_shared<SegmentedControl>(std::vector<std::string>{"A", "B"}, Rect(10, 10, 200, 30));
    std::vector<int> chosen;
    // The cast down is sound because this action is added to a SegmentedControl only.
    control->addTarget(this, ControlEvent::ValueChanged, [&](Control& sender) {
        chosen.push_back(static_cast<SegmentedControl&>(sender).selectedSegmentIndex());
    });
    screen().addSubview(control);
    // The control spans 10 to 210, so each segment is 100 wide and x = 160 falls on the second,
    // index 1. The point is converted because tapAt takes window coordinates.
    EXPECT_TRUE(tapAt(*window_, screen().convertPoint({160, 25}, nullptr)));
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_TRUE(tapAt(*window_, screen().convertPoint({170, 25}, nullptr)));  // chosen already: no change
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_TRUE(tapAt(*window_, screen().convertPoint({20, 25}, nullptr)));
    EXPECT_EQ(chosen, (std::vector<int>{1, 0}));
}

TEST_F(TouchTest, RecognisersHearTapsSwipesAndPans) {
    auto panel = std::make_shared<View>(Rect(0, 100, 320, 200));
    screen().addSubview(panel);
    std::vector<std::string> heard;
    panel->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer& recognizer) {
        // Asked for in the panel's own coordinates: the middle of the 320 by 200 label gives
        // 160,100 wherever the panel lies in the window.
        const Point at = recognizer.locationIn(recognizer.view());
        heard.push_back("tap " + formatNumber(at.x) + "," + formatNumber(at.y));
    }));
    auto left =
        std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { heard.push_back("swipe left"); });
    left->setDirection(SwipeDirection::Left);
    panel->addGestureRecognizer(left);
    panel->addGestureRecognizer(std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& recognizer) {
        const auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
        heard.push_back("pan " + formatNumber(pan.translation().x));
    }));
    // A label on the panel takes no touches: the tap reaches the panel's recogniser.
    auto label = std::make_shared<Label>(Rect(0, 0, 320, 200));
    panel->addSubview(label);

    EXPECT_TRUE(tap(*label));
    EXPECT_TRUE(swipe(*label, SwipeDirection::Left));
    // No recogniser of swipes to the right: the swipe is a quick pan, which the pan recogniser hears.
    EXPECT_TRUE(swipe(*label, SwipeDirection::Right));
    EXPECT_TRUE(pan(*label, {30, 0}));
    // Each pan is heard three times: at 0, at the full distance, and once more at that distance.
    // The swipe to the left adds no pan entry, as the swipe recogniser takes it.
    EXPECT_EQ(heard, (std::vector<std::string>{"tap 160,100", "swipe left", "pan 0", "pan 100", "pan 100",
                                               "pan 0", "pan 30", "pan 30"}));
}

TEST_F(TouchTest, TypingGoesToTheFocusedFieldThroughItsDelegate) {
    // Looks only at the first character offered. Empty text stands for a deletion and must pass,
    // or deleteBackward would be refused.
    class DigitsOnly final : public TextInputDelegate {
      public:
        bool shouldChangeText(TextInput&, std::size_t, std::size_t, std::string_view text) override {
            // The cast keeps bytes above 127 from reaching isdigit as negative values, for which
            // its behaviour is undefined.
            return text.empty() || std::isdigit(static_cast<unsigned char>(text[0]));
        }
        bool shouldReturn(TextInput& input) override {
            input.resignFirstResponder();
            return true;
        }
    } digits;
    auto phone = std::make_shared<TextField>(Rect(10, 10, 200, 30));
    phone->setDelegate(&digits);
    auto password = std::make_shared<TextField>(Rect(10, 50, 200, 30));
    password->setSecureTextEntry(true);
    screen().addSubview(phone);
    screen().addSubview(password);

    EXPECT_FALSE(typeText("1"));  // nothing has the focus yet
    ASSERT_TRUE(tap(*phone));
    EXPECT_TRUE(phone->isFirstResponder());
    // The characters are offered one at a time: as one piece, "1a3" would pass on its first digit
    // and go in whole.
    typeText("1a3");
    EXPECT_EQ(phone->text(), "13");
    phone->deleteBackward();
    EXPECT_EQ(phone->text(), "1");
    // A newline is not inserted but goes to shouldReturn, where the delegate gives up the focus.
    typeText("\n");
    EXPECT_FALSE(phone->isFirstResponder());

    tap(*password);
    typeText("secret");
    EXPECT_EQ(password->text(), "secret");
    EXPECT_EQ(password->displayedText(), "••••••");
    // The dump must not give away the text either, though the field itself still returns it.
    EXPECT_EQ(dumpKeyWindow().find("secret"), std::string::npos);

    // A focused field that leaves the window, or goes altogether, takes no more typing.
    password->removeFromSuperview();
    EXPECT_FALSE(typeText("x"));
    screen().addSubview(password);
    tap(*password);
    password->removeFromSuperview();
    // Drops the test's own reference too, so typing must not reach for a field that is gone.
    password.reset();
    EXPECT_FALSE(typeText("x"));
}

// The quantity a person replaces: with the whole text selected the next key typed or deleted replaces
// it; a veto keeps text and selection; setting the text or leaving the field drops the selection.
TEST_F(TouchTest, TypingReplacesTheSelectedTextAndAVetoKeepsIt) {
    class Veto final : public TextInputDelegate {
      public:
        // Refuses just the text "x"; deletions, which offer empty text, go through.
        bool shouldChangeText(TextInput&, std::size_t, std::size_t, std::string_view text) override {
            return text != "x";
        }
    } veto;
    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 30));
    field->setDelegate(&veto);
    field->setText("12");
    screen().addSubview(field);

    field->selectAll();
    EXPECT_FALSE(field->hasSelectedAll());  // not being edited: nothing to select
    ASSERT_TRUE(tap(*field));
    field->selectAll();
    // The refused key would have replaced "12"; both the text and its selection must survive it.
    typeText("x");
    EXPECT_EQ(field->text(), "12");
    EXPECT_TRUE(field->hasSelectedAll());
    typeText("3");
    EXPECT_EQ(field->text(), "3");
    // The selection was used up by the "3", so this key is added at the end.
    typeText("4");
    EXPECT_EQ(field->text(), "34");

    field->selectAll();
    // With everything selected, one deletion removes both characters of "34", not just the last.
    field->deleteBackward();
    EXPECT_EQ(field->text(), "");
    field->setText("56");
    field->selectAll();
    field->setText("7");
    // Had setText kept the selection, this would give "8" in place of "78".
    typeText("8");
    EXPECT_EQ(field->text(), "78");
    field->selectAll();
    field->resignFirstResponder();
    // Focusing the field again does not bring the selection back, so the "9" is appended to "78".
    tap(*field);
    typeText("9");
    EXPECT_EQ(field->text(), "789");
}

TEST_F(TouchTest, TheKeyboardTakesTheTouchesOverWhatLiesBeneath) {
    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 30));
    auto cancel = std::make_shared<Button>(Rect(200, 300, 80, 40));
    cancel->setTitle("Cancel");
    int cancels = 0;
    cancel->addTarget(this, ControlEvent::TouchUpInside, [&cancels](Control&) { ++cancels; });
    screen().addSubview(field);
    screen().addSubview(cancel);
    ASSERT_TRUE(tap(*field));
    ASSERT_NE(window_->keyboard(), nullptr);

    // The point lies within Cancel's frame, but the keyboard is in front and takes the tap, which
    // is why it returns true without a cancel being counted.
    EXPECT_TRUE(tapAt(*window_, {237, 324}));
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(tap(*cancel));
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(field->isFirstResponder());
    // Ending the editing takes the keyboard away, and the same tap then reaches the button.
    window_->endEditing();
    EXPECT_TRUE(tap(*cancel));
    EXPECT_EQ(cancels, 1);
}

// Nested scrolling: a finger goes to the nearest scroll view that can move its way, else to the one
// around it that can; when none can, the nearest takes it.
TEST_F(TouchTest, AFingerMovesTheNearestScrollViewThatCanMoveItsWay) {
    // `finger` is how far the finger travels, so a negative y moves the content up and asks for a
    // larger offset. Where `innerMoves` is false, the outer view is expected to take the stroke.
    struct Case {
        const char* what;
        Size innerContent;
        bool innerBounces;
        Point finger;
        bool innerMoves;
    };
    // Bouncing alone does not let the inner view take a finger: its content must also be longer
    // than its frame in that direction. In the fourth case the offset is 0 and the finger pulls
    // down, so without bouncing there is nowhere to go.
    const std::vector<Case> cases = {
        {"inner as tall as its content, not bouncing", {300, 200}, false, {0, -100}, false},
        {"inner as tall as its content, bouncing", {300, 200}, true, {0, -100}, false},
        {"inner longer than itself", {300, 600}, true, {0, -100}, true},
        {"inner at its end, not bouncing", {300, 600}, false, {0, 100}, false},
        {"a sideways gallery under a vertical finger", {900, 200}, true, {0, -100}, false},
        {"a sideways gallery under a sideways finger", {900, 200}, true, {-100, 0}, true},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so both offsets start at zero and the check on the view that
        // must stay still means something.
        auto outer = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
        outer->setContentSize({320, 1200});
        auto inner = std::make_shared<ScrollView>(Rect(10, 50, 300, 200));
        inner->setContentSize(c.innerContent);
        inner->setBounces(c.innerBounces);
        auto text = std::make_shared<View>(Rect(0, 0, 300, 200));
        inner->addSubview(text);
        outer->addSubview(inner);
        screen().addSubview(outer);

        const StrokeResult result = stroke(*window_, {160, 200}, {160 + c.finger.x, 200 + c.finger.y});
        EXPECT_EQ(result.scrolled, c.innerMoves ? inner.get() : outer.get()) << c.what;
        // Repeats the stroke starting from a view inside the inner scroll view, to show that the
        // choice works from a nested view too.
        EXPECT_TRUE(pan(*text, c.finger)) << c.what;
        EXPECT_EQ((c.innerMoves ? *outer : *inner).contentOffset(), Point{}) << c.what;
        outer->removeFromSuperview();
    }

    // Nothing around can move: the nearest one still takes the finger.
    auto lone = std::make_shared<ScrollView>(Rect(0, 0, 320, 100));
    lone->setContentSize({320, 100});
    screen().addSubview(lone);
    EXPECT_EQ(stroke(*window_, {160, 50}, {160, 90}).scrolled, lone.get());
}

}  // namespace
}  // namespace vorn::platform
