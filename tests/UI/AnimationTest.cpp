#include "Platform/UI/Animation.h"
#include "Platform/UI/View.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

using AnimationTest = testing::UiTest;

TEST_F(AnimationTest, FinalValuesAtOnceShownValuesBlendAndCompletionAtTheEnd) {
    auto view = std::make_shared<View>(Rect(0, 0, 100, 100));
    std::vector<bool> completions;
    // Binary fractions of a second keep the manual clock's sums exact.
    Animation::animate(
        Duration(0.5),
        [&] {
            view->setAlpha(0);
            view->setCenter({50, 250});
        },
        [&](bool finished) { completions.push_back(finished); });

    EXPECT_EQ(view->alpha(), 0);  // the model value
    EXPECT_EQ(view->presentedAlpha(), 1);
    advance(0.125);
    EXPECT_NEAR(view->presentedAlpha(), 0.75, 1e-9);
    EXPECT_NEAR(view->presentedCenter().y, 100, 1e-9);
    advance(0.25);
    EXPECT_TRUE(completions.empty());
    advance(0.125);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(view->presentedAlpha(), 0);
    EXPECT_FALSE(view->animations().isAnimating());
}

TEST_F(AnimationTest, ALaterChangeTakesThePropertyOver) {
    auto view = std::make_shared<View>(Rect(0, 0, 100, 100));
    std::vector<std::string> events;
    Animation::animate(
        Duration(1), [&] { view->setAlpha(0); },
        [&](bool done) { events.push_back(done ? "first done" : "first cut"); });
    advance(0.5);
    EXPECT_NEAR(view->presentedAlpha(), 0.5, 1e-9);
    // Not animated: the property snaps, and the first animation completes at once, unfinished.
    view->setAlpha(0.3);
    advance(0);
    EXPECT_EQ(events, std::vector<std::string>{"first cut"});
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.3);
    // Animated again: the new track starts from what was shown.
    Animation::animate(
        Duration(1), [&] { view->setAlpha(1); },
        [&](bool done) { events.push_back(done ? "second done" : "second cut"); });
    advance(0.5);
    EXPECT_NEAR(view->presentedAlpha(), 0.65, 1e-9);
    advance(0.5);
    EXPECT_EQ(events.back(), "second done");
}

TEST_F(AnimationTest, DelayAndEmptyAnimations) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    int completed = 0;
    Animation::animate(
        Duration(0.25), Duration(0.25), [&] { view->setTransform(Transform::scale(2)); },
        [&](bool) { ++completed; });
    advance(0.125);
    EXPECT_EQ(view->presentedTransform(), Transform::identity());  // still waiting for its start
    advance(0.25);
    EXPECT_NEAR(view->presentedTransform().a, 1.5, 1e-9);
    EXPECT_EQ(completed, 0);
    advance(0.125);
    EXPECT_EQ(completed, 1);

    // Nothing animatable changed (hidden does not animate): done on the next turn of the loop.
    Animation::animate(
        Duration(5), [&] { view->setHidden(true); },
        [&](bool finished) { completed += finished ? 10 : 100; });
    EXPECT_TRUE(view->isHidden());
    advance(0);
    EXPECT_EQ(completed, 11);
}

}  // namespace
}  // namespace vorn::platform
