/*
 * Checks the shared move, bubble, bounce and fade animations against the main run loop's clock. A
 * view's own centre and transform take the target value as soon as a step starts, while the
 * presented values follow as time passes, and the tests read both. A move asked to wait runs the
 * loop until its duration is over, so timers can fire, and even start further waits, inside it.
 * Other animations go on only when the test advances the clock.
 */
#include "Classes/Widgets/AnimationUtility.h"
#include "Classes/Widgets/VornAnimation.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn {
namespace {

using platform::Point;
using platform::Rect;
using platform::RunLoop;
using platform::Transform;
using platform::View;

// The view sits at (100, 200) and is 50 points square, so its centre starts at (125, 225). The
// expected positions below count from there.
class SharedAnimationsTest : public testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        parent_ = std::make_shared<View>(Rect(0, 0, 320, 480));
        view_ = std::make_shared<View>(Rect(100, 200, 50, 50));
        parent_->addSubview(view_);
    }
    // Seconds on the main loop's clock.
    double now() const {
        return platform::Duration(RunLoop::main().clock().now().time_since_epoch()).count();
    }

    // Kept by the fixture so the tests can tell whether an animation left the view in its
    // superview or took it out.
    std::shared_ptr<View> parent_;
    std::shared_ptr<View> view_;
};

TEST_F(SharedAnimationsTest, AWaitingMoveOfLengthZeroReturnsAfterItsDuration) {
    const double start = now();
    // Nothing moves over a length of 0, yet the call still has to last its full 0.25 seconds, as
    // callers may use it as a pause. The upper bound leaves room for about one frame.
    AnimationUtility::moveUp(view_, 0.25f, true, 0);
    EXPECT_GE(now() - start, 0.25);
    EXPECT_LT(now() - start, 0.27);
    EXPECT_EQ(view_->center(), (Point{125, 225}));
}

TEST_F(SharedAnimationsTest, AMoveWithoutWaitingReturnsAtOnce) {
    const double start = now();
    AnimationUtility::moveUp(view_, 0.5f, false, 100);
    EXPECT_EQ(now(), start);
    EXPECT_EQ(view_->center(), (Point{125, 125}));
    EXPECT_EQ(view_->presentedCenter(), (Point{125, 225}));
    advance(0.5);
    EXPECT_EQ(view_->presentedCenter(), (Point{125, 125}));
}

TEST_F(SharedAnimationsTest, OverlappingWaitsDoNotEndEachOther) {
    // A long move waits; while it waits a timer starts a short move that waits too. The short
    // move's end must not end the long wait, and the long move must not cut the short one.
    auto other = std::make_shared<View>(Rect(0, 0, 10, 10));
    const double start = now();
    // Stays 0 if the timer never fires, so the first check below also proves that the short move
    // ran.
    double shortReturned = 0;
    const auto timer = RunLoop::main().schedule(platform::Duration(0.125), [&] {
        AnimationUtility::moveUp(other, 0.25f, true, 10);
        shortReturned = now() - start;
    });
    // This call runs the loop, which is what lets the timer fire. The short move starts at 0.125
    // and returns at about 0.375, while the long wait has to go on until 1.0.
    AnimationUtility::moveUp(view_, 1.0f, true, 50);
    EXPECT_GE(shortReturned, 0.375);
    EXPECT_LT(shortReturned, 1.0);
    EXPECT_GE(now() - start, 1.0);
}

TEST_F(SharedAnimationsTest, TimeDoesNotRunBackAfterAWaitInsideATimer) {
    const double start = now();
    // The timer fires at 0.125 and its move waits 0.5 more, so the clock is at 0.625 when the
    // handler returns. The outer advance only aimed for 0.25 and must not set the clock back to
    // it.
    const auto timer = RunLoop::main().schedule(platform::Duration(0.125),
                                                [&] { AnimationUtility::moveUp(view_, 0.5f, true, 10); });
    advance(0.25);  // the wait inside the timer carries the clock past 0.625
    EXPECT_GE(now() - start, 0.625);
}

TEST_F(SharedAnimationsTest, ABubblePopsInToItsSizeAndHidesAtOnce) {
    view_->setHidden(true);
    AnimationUtility::bubbleAnimation(view_, true);
    EXPECT_FALSE(view_->isHidden());
    // The own transform already shows the target of the growing step. At 0.125 the growth, about
    // 0.117 seconds long, is over and the target is 1.0.
    EXPECT_EQ(view_->transform(), Transform::scale(1.1));
    advance(0.125);  // past the growth (7/60 s): settling back
    EXPECT_EQ(view_->transform(), Transform::scale(1.0));
    advance(0.0625);
    EXPECT_EQ(view_->presentedTransform(), Transform::identity());

    // Hiding has no animation: the view is hidden with a plain transform before any time passes.
    AnimationUtility::bubbleAnimation(view_, false);
    EXPECT_TRUE(view_->isHidden());
    EXPECT_EQ(view_->transform(), Transform::identity());
}

TEST_F(SharedAnimationsTest, BounceInSettlesAtTheIdentityAndBounceOutLeavesTheSuperview) {
    // Three steps of equal length with targets 1.1, 0.8 and 1. After two advances the transform
    // reads as identity although the last step is still running, so a third is needed before the
    // view counts as at rest.
    VornAnimation::scaleBounceAnimationIn(view_);
    EXPECT_EQ(view_->transform(), Transform::scale(1.1));
    advance(VornAnimation::kBounceStepSeconds);
    EXPECT_EQ(view_->transform(), Transform::scale(0.8));
    advance(VornAnimation::kBounceStepSeconds);
    EXPECT_EQ(view_->transform(), Transform::identity());
    advance(VornAnimation::kBounceStepSeconds);
    EXPECT_FALSE(view_->animations().isAnimating());

    VornAnimation::scaleBounceAnimationOut(view_);
    // The view stays in its superview while it shrinks and is taken out when the step ends. The
    // fixture's own pointer keeps it alive for the last check.
    EXPECT_EQ(view_->superview(), parent_.get());
    advance(VornAnimation::kBounceStepSeconds);
    EXPECT_EQ(view_->superview(), nullptr);
}

TEST_F(SharedAnimationsTest, FadeOutLeavesATransparentEnlargedViewInPlace) {
    VornAnimation::fadeOut(view_);
    advance(VornAnimation::kFadeOutSeconds);
    EXPECT_EQ(view_->presentedAlpha(), 0);
    EXPECT_EQ(view_->presentedTransform(), Transform::scale(20));
    // Unlike the bounce out, the fade does not remove the view. It stays in the hierarchy,
    // transparent and twenty times its size, until its owner takes it out.
    EXPECT_EQ(view_->superview(), parent_.get());
}

}  // namespace
}  // namespace vorn
