/*
 * Builds small view trees and checks how they order, own, place and touch-test their views. The
 * two helpers turn a tree into a list of tags, so an order of subviews can be compared as plain
 * numbers, back to front. The later tests follow geometry from a single view up through nested
 * parents to a window, and then use the same geometry to decide which view a touch reaches. The
 * last one checks what a child knows once its parent is destroyed.
 */
#include <gtest/gtest.h>

#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

std::shared_ptr<View> tagged(int tag) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    view->setTag(tag);
    return view;
}

std::vector<int> tagsOf(const View& parent) {
    std::vector<int> tags;
    for (const auto& child : parent.subviews()) {
        tags.push_back(child->tag());
    }
    return tags;
}

TEST(ViewTree, SubviewOrderOperations) {
    struct Case {
        const char* name;
        std::function<void(View& parent, const std::vector<std::shared_ptr<View>>& kids)> operation;
        std::vector<int> expected;
    };
    // Each operation starts from children tagged 1, 2, 3, and a view it inserts carries tag 9, so
    // the expected list shows where the newcomer landed. The last tag in a list is the frontmost
    // view.
    const std::vector<Case> cases = {
        {"insert at index", [](View& p, const auto&) { p.insertSubview(tagged(9), 1); }, {1, 9, 2, 3}},
        {"insert past the end appends",
         [](View& p, const auto&) { p.insertSubview(tagged(9), 99); },
         {1, 2, 3, 9}},
        {"insert above",
         [](View& p, const auto& k) { p.insertSubviewAbove(tagged(9), *k[0]); },
         {1, 9, 2, 3}},
        {"insert below",
         [](View& p, const auto& k) { p.insertSubviewBelow(tagged(9), *k[2]); },
         {1, 2, 9, 3}},
        {"bring to front", [](View& p, const auto& k) { p.bringSubviewToFront(*k[0]); }, {2, 3, 1}},
        {"send to back", [](View& p, const auto& k) { p.sendSubviewToBack(*k[2]); }, {3, 1, 2}},
        {"re-adding moves to front", [](View& p, const auto& k) { p.addSubview(k[1]); }, {1, 3, 2}},
        {"remove", [](View&, const auto& k) { k[1]->removeFromSuperview(); }, {1, 3}},
    };
    // Parent and children are made anew for each case, so one operation cannot disturb the order
    // the next one starts from.
    for (const Case& c : cases) {
        View parent;
        const std::vector<std::shared_ptr<View>> kids = {tagged(1), tagged(2), tagged(3)};
        for (const auto& kid : kids) {
            parent.addSubview(kid);
        }
        c.operation(parent, kids);
        EXPECT_EQ(tagsOf(parent), c.expected) << c.name;
    }
}

TEST(ViewTree, MovingAViewToAnotherParentLeavesTheOldOne) {
    View first;
    View second;
    auto child = tagged(5);
    first.addSubview(child);
    second.addSubview(child);
    EXPECT_TRUE(first.subviews().empty());
    EXPECT_EQ(child->superview(), &second);
    EXPECT_EQ(second.viewWithTag(5), child.get());
    // A view cannot become its own descendant's subview.
    child->addSubview(std::shared_ptr<View>(&second, [](View*) {}));
    // The handle passed in above has a deleter that does nothing, because second lives on the
    // stack and must not be freed through it. As second already holds child, accepting it would
    // close a loop in the tree.
    EXPECT_TRUE(child->subviews().empty());
}

TEST(ViewTree, FrameFollowsCentreBoundsAndTransform) {
    View view(Rect(10, 20, 100, 50));
    // The centre is the origin plus half the size: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(view.center(), (Point{60, 45}));
    view.setTransform(Transform::scale(2));
    // Scaling works about the centre (60, 45): 200 × 100 around it starts at 60 - 100 = -40 and 45
    // - 50 = -5. The bounds keep the unscaled size.
    EXPECT_EQ(view.frame(), Rect(-40, -5, 200, 100));
    EXPECT_EQ(view.bounds().size, (Size{100, 50}));
    view.setTransform(Transform::identity());
    view.setFrame(Rect(0, 0, 20, 30));
    EXPECT_EQ(view.center(), (Point{10, 15}));
}

TEST(ViewTree, ConvertsPointsThroughOffsetsAndScrolledBounds) {
    Window window(Rect(0, 0, 320, 480));
    auto outer = std::make_shared<View>(Rect(10, 20, 200, 200));
    auto inner = std::make_shared<View>(Rect(5, 5, 50, 50));
    window.addSubview(outer);
    outer->addSubview(inner);
    // A null target means window coordinates here: 1 + 5 + 10 = 16 across and 1 + 5 + 20 = 26
    // down.
    EXPECT_EQ(inner->convertPoint({1, 1}, nullptr), (Point{16, 26}));
    outer->setBounds(Rect(0, 100, 200, 200));  // scrolled down by 100
    // The bounds origin of the outer view is subtracted on the way up, so 26 becomes 26 - 100 =
    // -74.
    EXPECT_EQ(inner->convertPoint({1, 1}, nullptr), (Point{16, -74}));
    EXPECT_EQ(window.convertPoint({16, -74}, inner.get()), (Point{1, 1}));
}

TEST(ViewTree, HitTestingSkipsHiddenTransparentAndInertViews) {
    Window window(Rect(0, 0, 320, 480));
    auto back = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto front = std::make_shared<View>(Rect(0, 0, 100, 100));
    window.addSubview(back);
    window.addSubview(front);
    EXPECT_EQ(window.hitTest({50, 50}), front.get());
    for (const auto& hide :
         std::vector<std::function<void()>>{[&] { front->setHidden(true); }, [&] { front->setAlpha(0.01); },
                                            [&] {
                                                front->setUserInteractionEnabled(false);
                                            }}) {
        // Undo the previous step first, so that just one reason at a time keeps the front view
        // from being hit.
        front->setHidden(false);
        front->setAlpha(1);
        front->setUserInteractionEnabled(true);
        hide();
        EXPECT_EQ(window.hitTest({50, 50}), back.get());
    }
    // A subview sticking out of its parent cannot be touched outside the parent.
    auto outside = std::make_shared<View>(Rect(150, 0, 50, 50));
    back->addSubview(outside);
    // The point lies within the subview, which spans 150 to 200 across, but beyond the 100 points
    // of its parent, so the window itself answers.
    EXPECT_EQ(window.hitTest({160, 10}), &window);
}

TEST(ViewTree, AParentThatGoesLeavesItsChildrenWithoutSuperview) {
    auto child = tagged(1);
    {
        View parent;
        parent.addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

}  // namespace
}  // namespace vorn::platform
