/*
 * Checks how a scroll view turns drags, releases, animated scrolls and inset changes into content
 * offsets and delegate calls. A delegate journal stamps each call with the offset at that moment,
 * so both the order and the positions are compared. Drags settle within the call itself, glide and
 * bounce included, while animated offsets and insets need the clock to be advanced. Offsets run
 * opposite to the finger: moving it up raises y.
 */
#include "Platform/UI/Animation.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Touch.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

// Each entry reads as name@x,y, with the offset taken when the call arrives. "scroll@0,-70"
// therefore also proves that the view had already moved when it told its delegate.
class Journal final : public ScrollViewDelegate {
  public:
    void didScroll(ScrollView& view) override { note("scroll", view); }
    void willBeginDragging(ScrollView& view) override { note("beginDrag", view); }
    void didEndDragging(ScrollView& view, bool decelerate) override {
        note(decelerate ? "endDrag+decelerate" : "endDrag", view);
    }
    void willBeginDecelerating(ScrollView& view) override { note("beginDecelerate", view); }
    void didEndDecelerating(ScrollView& view) override { note("endDecelerate", view); }
    void didEndScrollingAnimation(ScrollView& view) override { note("endAnimation", view); }

    std::vector<std::string> events;

  private:
    void note(const std::string& what, ScrollView& view) {
        events.push_back(what + "@" + formatNumber(view.contentOffset().x) + "," +
                         formatNumber(view.contentOffset().y));
    }
};

using ScrollViewTest = testing::UiTest;

TEST_F(ScrollViewTest, APullPastTheTopBouncesBack) {
    ScrollView view(Rect(0, 0, 320, 400));
    view.setContentSize({320, 1000});
    Journal journal;
    view.setDelegate(&journal);
    // The bounce is complete when scroll returns. It is reported as a single step from -70 to 0,
    // not frame by frame.
    scroll(view, {0, 70});  // finger moves down: the content follows, 70 past the top
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"beginDrag@0,0", "scroll@0,-70", "endDrag+decelerate@0,-70",
                                        "beginDecelerate@0,-70", "scroll@0,0", "endDecelerate@0,0"}));
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEdges) {
    ScrollView view(Rect(0, 0, 320, 400));
    view.setContentSize({320, 1000});
    view.setBounces(false);
    // The largest offset is content height less view height, 1000 - 400 = 600. The drag asks for
    // 5000 and stops there.
    scroll(view, {0, -5000});
    EXPECT_EQ(view.contentOffset(), (Point{0, 600}));
    // The excess of the first drag is not remembered: 100 back from the edge gives 600 - 100 = 500
    // straight away.
    scroll(view, {0, 100});
    EXPECT_EQ(view.contentOffset(), (Point{0, 500}));
}

TEST_F(ScrollViewTest, PagingSettlesOnTheNearestPage) {
    ScrollView view(Rect(0, 0, 320, 200));
    view.setContentSize({320 * 4, 200});
    view.setPagingEnabled(true);
    struct Case {
        double drag;
        double page;
    };
    // One drag after another, each settling before the next.
    for (const Case& c : std::vector<Case>{{-200, 1}, {-100, 1}, {-500, 3}, {400, 2}, {-900, 3}}) {
        scroll(view, {c.drag, 0});
        EXPECT_EQ(view.contentOffset().x, c.page * 320) << c.drag;
    }
}

TEST_F(ScrollViewTest, AnimatedScrollingStepsOnTheClockAndEndsThere) {
    ScrollView view(Rect(0, 0, 320, 400));
    view.setContentSize({320, 1000});
    Journal journal;
    view.setDelegate(&journal);
    // Nothing moves or is reported until the clock runs. Unlike an animated property,
    // contentOffset itself passes through the values in between, so reading it midway gives about
    // 150.
    view.setContentOffset({0, 300}, true);
    EXPECT_TRUE(journal.events.empty());
    advance(ScrollView::kScrollAnimationSeconds / 2);
    EXPECT_NEAR(view.contentOffset().y, 150, 10);  // half way, reported at every frame on the way
    EXPECT_GE(journal.events.size(), 8u);
    advance(ScrollView::kScrollAnimationSeconds / 2);
    EXPECT_EQ(view.contentOffset(), (Point{0, 300}));
    // Guards the index below, which would wrap around to a huge number if fewer than two events
    // had arrived. The last scroll must land exactly on the target before the end is announced.
    ASSERT_GE(journal.events.size(), 2u);
    EXPECT_EQ(journal.events[journal.events.size() - 2], "scroll@0,300");
    EXPECT_EQ(journal.events.back(), "endAnimation@0,300");
}

TEST_F(ScrollViewTest, APlainOffsetStopsAnAnimatedScrollWhereItStands) {
    ScrollView view(Rect(0, 0, 320, 400));
    view.setContentSize({320, 1000});
    Journal journal;
    view.setDelegate(&journal);
    view.setContentOffset({0, 300}, true);
    advance(ScrollView::kScrollAnimationSeconds / 3);
    view.setContentOffset({0, 20});
    // Drops what was reported up to and including the plain offset. Anything logged after this
    // could only come from the stopped animation, which must neither move the view again nor
    // announce an end.
    journal.events.clear();
    advance(ScrollView::kScrollAnimationSeconds);
    EXPECT_EQ(view.contentOffset(), (Point{0, 20}));
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(ScrollViewTest, AFingerDragsStepByStepAndLiftsWithOrWithoutGliding) {
    ScrollView view(Rect(0, 0, 320, 400));
    view.setContentSize({320, 1000});
    Journal journal;
    view.setDelegate(&journal);
    ASSERT_TRUE(view.beginDragging());
    EXPECT_TRUE(view.isDragging());
    // Takes the content offset to reach, not a finger position or a step, so 120 and then 150 are
    // reported as they are and do not add up to 270.
    view.dragContentTo({0, 120});
    view.dragContentTo({0, 150});
    view.endDragging();  // the finger stopped before it lifted: the content stays
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"beginDrag@0,0", "scroll@0,120", "scroll@0,150", "endDrag@0,150"}));
    journal.events.clear();

    ASSERT_TRUE(view.beginDragging());
    view.dragContentTo({0, 500});
    // The glide carries the content on by the given 300, from 500 to 800. That is 200 past the
    // largest offset of 600, so it comes back to 600 before the deceleration ends.
    view.endDragging({0, 300});  // still moving: it coasts past the end, then bounces back
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"beginDrag@0,150", "scroll@0,500", "endDrag+decelerate@0,500",
                                        "beginDecelerate@0,500", "scroll@0,800", "scroll@0,600",
                                        "endDecelerate@0,600"}));
}

TEST_F(ScrollViewTest, NoDragStartsOnAViewThatTakesNoTouches) {
    ScrollView view(Rect(0, 0, 320, 400));
    view.setContentSize({320, 1000});
    // The first pass leaves scrolling on but touches off, the second the other way round, so
    // either switch alone must refuse the drag. Moving and ending a drag that did not begin must
    // leave the offset at zero.
    for (const bool scrollEnabled : {true, false}) {
        view.setScrollEnabled(scrollEnabled);
        view.setUserInteractionEnabled(!scrollEnabled);
        EXPECT_FALSE(view.beginDragging());
        view.dragContentTo({0, 100});
        view.endDragging();
        EXPECT_EQ(view.contentOffset(), (Point{0, 0}));
    }
}

TEST_F(ScrollViewTest, InsetsAnimateAndKeepTheOffsetWithinTheEdges) {
    ScrollView view(Rect(0, 0, 320, 400));
    view.setContentSize({320, 1000});
    // A finger pulls 70 past the top; the inset opened while it lifts holds the content at -60.
    view.beginDragging();
    view.dragContentTo({0, -70});
    // A top inset of 60 lowers the smallest offset from 0 to -60. While the finger is down the
    // view stays at -70, and only the release brings it to the new edge.
    view.setContentInset({60, 0, 0, 0});
    EXPECT_EQ(view.contentOffset(), (Point{0, -70}));
    view.endDragging();
    EXPECT_EQ(view.contentOffset(), (Point{0, -60}));

    // Closing the inset at rest brings the content back to the top, over the animation's time.
    Animation::animate(Duration(0.3), [&] { view.setContentInset({}); });
    EXPECT_EQ(view.contentOffset(), (Point{0, 0}));
    EXPECT_EQ(view.presentedContentInset().top, 60);
    EXPECT_EQ(view.presentedBounds().y(), -60);
    advance(0.15);
    EXPECT_NEAR(view.presentedContentInset().top, 30, 1e-6);
    EXPECT_NEAR(view.presentedBounds().y(), -30, 1e-6);
    advance(0.2);  // past the end
    EXPECT_EQ(view.presentedContentInset(), EdgeInsets{});
}

}  // namespace
}  // namespace vorn::platform
