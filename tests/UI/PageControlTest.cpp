#include <gtest/gtest.h>

#include "Platform/UI/PageControl.h"

namespace vorn::platform {
namespace {

TEST(PageControl, KeepsItsPageWithinTheNumberOfPages) {
    PageControl control(Rect(0, 0, 100, 20));
    control.setNumberOfPages(-3);
    EXPECT_EQ(control.numberOfPages(), 0);
    control.setNumberOfPages(3);
    struct Case {
        int asked;
        int current;
    };
    // Out-of-range pages are ignored and the old page stays.
    for (const Case& c : std::vector<Case>{{2, 2}, {3, 2}, {-1, 2}, {0, 0}}) {
        control.setCurrentPage(c.asked);
        EXPECT_EQ(control.currentPage(), c.current) << c.asked;
    }
    EXPECT_EQ(control.displayedText(), "●○○");
    control.setCurrentPage(2);
    control.setNumberOfPages(2);  // fewer pages pull the current page in
    EXPECT_EQ(control.currentPage(), 1);
}

TEST(PageControl, TapsMoveOnePageAndReportTheChange) {
    PageControl control;
    control.setNumberOfPages(2);
    int changes = 0;
    control.addTarget(this, ControlEvent::ValueChanged, [&](Control&) { ++changes; });
    control.tapSide(true);
    control.tapSide(true);  // already on the last page
    EXPECT_EQ(control.currentPage(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(control.displayedText(), "○●");
}

TEST(PageControl, EachDotIsAPictureViewInTheTintOfItsPage) {
    PageControl control(Rect(0, 0, 100, 20));
    control.setCurrentPageIndicatorTintColor(Color::black());
    control.setNumberOfPages(3);
    control.setCurrentPage(1);
    ASSERT_EQ(control.subviews().size(), 3u);
    for (std::size_t page = 0; page < 3; ++page) {
        const auto* dot = dynamic_cast<const ImageView*>(control.subviews()[page].get());
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->backgroundColor(), page == 1 ? Color::black() : control.pageIndicatorTintColor());
    }
    // The row is centred: three 7-point dots 9 points apart.
    EXPECT_EQ(control.subviews()[0]->frame(), Rect(30.5, 6.5, 7, 7));
    control.setNumberOfPages(1);
    EXPECT_EQ(control.subviews().size(), 1u);
    control.setEnabled(false);
    control.tapSide(true);  // a control that is not enabled ignores touches
    EXPECT_EQ(control.currentPage(), 0);
}

}  // namespace
}  // namespace vorn::platform
