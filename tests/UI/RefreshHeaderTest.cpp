/*
 * Tests the refresh header on a bare scroll view, without a list around it. A drag past the top
 * arms the header, the release asks the delegate to refresh, and setIsLoading(false) ends it; the
 * band then closes over kBandAnimationSeconds, and only after that does the page take touches
 * again. The manual clock has to be advanced for each of these animations.
 */
#include <gtest/gtest.h>

#include "Classes/Widgets/VornRefreshHeaderView.h"
#include "tests/UI/ListWidgetTestSupport.h"

namespace vorn::testing {
namespace {

using platform::Rect;
using platform::ScrollView;

// The fixture is itself the header's delegate and counts the refresh requests it receives.
class RefreshHeaderTest : public ListWidgetTest, public VornRefreshHeaderViewDelegate {
  protected:
    void SetUp() override {
        ListWidgetTest::SetUp();
        page_ = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
        page_->setContentSize({320, 1000});
        header_ = std::make_shared<VornRefreshHeaderView>(Rect(0, -60, 320, 60));
        header_->setDelegate(this);
        // Attaching the header also makes it a subview of the page, so no separate addSubview is
        // needed.
        header_->setParentView(page_);
    }

    void refreshHeaderViewWillRefreshData(VornRefreshHeaderView&) override { ++refreshes_; }

    // Works like the list fixture's pull, but on the bare page; false means that the page refused
    // the drag.
    bool pullPage(double y, bool lift = true) {
        if (!page_->beginDragging()) {
            return false;
        }
        page_->dragContentTo({0, y});
        if (lift) {
            page_->endDragging();
        }
        return true;
    }

    std::shared_ptr<ScrollView> page_;
    std::shared_ptr<VornRefreshHeaderView> header_;
    int refreshes_ = 0;
};

TEST_F(RefreshHeaderTest, ArmsAtExactlySixtyAndRefreshesOnRelease) {
    EXPECT_EQ(header_->superview(), page_.get());
    EXPECT_EQ(header_->refreshTimeLabel().text(), "");
    ASSERT_TRUE(pullPage(-60, false));
    // Here exactly 60 points already change the prompt, whereas the list widget still reads "pull"
    // at that distance.
    EXPECT_EQ(header_->refreshLabel().text(), "release");
    EXPECT_TRUE(header_->refreshLoad());
    page_->endDragging();
    EXPECT_EQ(refreshes_, 1);
    EXPECT_TRUE(header_->startLoad());
    EXPECT_EQ(header_->refreshLabel().text(), "refreshing");
    EXPECT_EQ(header_->refreshTimeLabel().text(), stampNow());
    EXPECT_TRUE(header_->loadingView().isAnimating());
    EXPECT_EQ(page_->contentOffset().y, -60);
    advance(VornRefreshHeaderView::kBandAnimationSeconds);
    EXPECT_FALSE(page_->isUserInteractionEnabled());

    // Scrolling changes nothing while the refresh runs.
    page_->setContentOffset({0, 10});
    EXPECT_EQ(header_->refreshLabel().text(), "refreshing");
    advance(3);
    header_->setIsLoading(false);
    // Three more seconds have passed since the first stamp, so equality here shows that ending the
    // refresh stamps again.
    EXPECT_EQ(header_->refreshTimeLabel().text(), stampNow());
    // The refresh over, the header rests with its prompt for the next pull.
    EXPECT_EQ(header_->refreshLabel().text(), "pull");
    EXPECT_FALSE(header_->refreshLoad());
    EXPECT_TRUE(page_->isUserInteractionEnabled() == false);
    advance(VornRefreshHeaderView::kBandAnimationSeconds);
    EXPECT_TRUE(page_->isUserInteractionEnabled());
    EXPECT_EQ(page_->contentInset().top, 0);
    ASSERT_TRUE(pullPage(-20, false));
    EXPECT_EQ(header_->refreshLabel().text(), "pull");
}

TEST_F(RefreshHeaderTest, APullReleasedShortOfSixtySpringsBackAndAsksNothing) {
    ASSERT_TRUE(pullPage(-59, false));
    EXPECT_EQ(header_->refreshLabel().text(), "pull");
    page_->endDragging();
    EXPECT_EQ(refreshes_, 0);
    EXPECT_EQ(page_->contentOffset().y, 0);
    EXPECT_EQ(header_->refreshLabel().text(), "pull");
    EXPECT_FALSE(header_->startLoad());
}

TEST_F(RefreshHeaderTest, AScreenEnteringTheRefreshItselfIsNotAskedToReload) {
    // A short pull leaves the header at rest with its "pull" prompt. setIsLoading(true) then opens
    // the band and blocks touches, but neither changes the prompt nor calls the delegate.
    pullPage(-20);
    header_->setIsLoading(true);
    EXPECT_EQ(refreshes_, 0);
    EXPECT_EQ(header_->refreshLabel().text(), "pull");
    EXPECT_EQ(page_->contentInset().top, 60);
    advance(VornRefreshHeaderView::kBandAnimationSeconds);
    EXPECT_FALSE(pullPage(-80));
    EXPECT_EQ(refreshes_, 0);
}

}  // namespace
}  // namespace vorn::testing
