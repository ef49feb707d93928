// The list widget's answer to a finger: the pull-to-refresh band above the rows, the load-more footer
// below them, and the refresh that keeps the band open until the screen ends it.
#include <algorithm>

#include "Classes/Widgets/PullToRefreshLook.h"
#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/UI/Animation.h"

namespace vorn {

using platform::Animation;
using platform::Duration;

namespace {

constexpr double kSpinnerFadeSeconds = 0.1;

}  // namespace

// The flag is not raised while pull-to-refresh is off. The band and the footer both depend on it,
// so neither follows a new drag then.
void VornSimpleTableView::willBeginDragging(platform::ScrollView&) {
    if (enableReload_) {
        isDragging_ = true;
    }
}

void VornSimpleTableView::didScroll(platform::ScrollView& scrollView) {
    if (!enableReload_) {
        return;
    }
    refreshHeaderView_->setAlpha(1);
    const double y = scrollView.contentOffset().y;
    // The prompt follows the offset only under a finger. Without the flag, the bounce after a
    // release would overwrite the refreshing prompt that startReloading has just set.
    if (isDragging_ && y < 0) {
        refreshTimeLabel_->setText(updateDateString_);
        pullToRefresh(y < -refresh::kBandHeight);
    }
    if (enableDraggingMore_ && !refreshFooterView_->isHidden()) {
        trackDragPastTheEnd(y);
    }
}

// How far a drag went past the end of the rows decides whether its release loads the next page.
void VornSimpleTableView::trackDragPastTheEnd(double y) {
    const double contentHeight = dataTableView_->contentSize().height;
    const double frameHeight = dataTableView_->frame().height();
    const bool shortContent = contentHeight < frameHeight;
    const bool pastTheEnd = shortContent ? y > 0 : y + frameHeight > contentHeight;
    if (isDragging_ && pastTheEnd) {
        // Rows shorter than the table already rest above its bottom edge, so only the offset
        // counts. With 200 points of rows in a 400-point table, an offset of 70 is an overshoot of
        // 70, where the long-list formula would give 270. With 1000 points of rows, an offset of
        // 670 gives 670 + 400 - 1000 = 70.
        const double overshoot = shortContent ? y : y + frameHeight - contentHeight;
        isDraggingMore_ = overshoot > policy_.loadMoreDistance;
        pullToRefreshMore(isDraggingMore_);
    } else {
        // Pulling back inside the rows withdraws the request, so releasing there loads nothing.
        isDraggingMore_ = false;
    }
}

void VornSimpleTableView::didEndDragging(platform::ScrollView& scrollView, bool) {
    // Either delegate call below may drop the last outside reference to the widget, and members
    // are still read after the first one.
    const auto keepAlive = weak_from_this().lock();
    if (enableReload_) {
        isDragging_ = false;
        if (scrollView.contentOffset().y <= -refresh::kBandHeight) {
            startReloading();
        }
    }
    if (enableDraggingMore_ && isDraggingMore_) {
        // Lowered before the delegate runs, so one release asks for one page at most.
        isDraggingMore_ = false;
        if (mayLoadMore() && delegate_ != nullptr) {
            delegate_->reloadMoreDataOfTableView(*this);
        }
    }
}

bool VornSimpleTableView::mayLoadMore() const {
    // Without a last-page test the delegate is always asked. Otherwise page 2 of 3 may load more,
    // while 3 of 3 and the initial 0 of 0 may not.
    return policy_.lastPageTest == ListWidgetPolicy::LastPageTest::None || !isLastPage();
}

void VornSimpleTableView::startReloading() {
    refreshLabel_->setText(refresh::languageText(refresh::kRefreshingPrompt));
    arrowImageView_->setHidden(true);
    loadingView_->startAnimating();
    // No touch can start a second drag, and so a second refresh, while the band is open.
    Animation::animate(Duration(kBandAnimationSeconds), [this] {
        dataTableView_->setUserInteractionEnabled(false);
        // The top inset lets the rows rest below the open band instead of sliding back over it;
        // endReloading takes it away again.
        dataTableView_->setContentInset({refresh::kBandHeight, 0, 0, 0});
    });
    if (delegate_ != nullptr) {
        delegate_->reloadDataOfTableView(*this);
    }
}

void VornSimpleTableView::endReloading() {
    // Prompt and arrow go back to their resting state before the arrow is unhidden. The new stamp
    // reaches the time label on the next pull, in didScroll.
    pullToRefresh(false);
    updateDateString_ = refresh::updateStamp();
    arrowImageView_->setHidden(false);
    loadingView_->stopAnimating();
    // Touches return only once the band has closed. The completion holds the table weakly because
    // the widget and its table may be gone by then.
    Animation::animate(
        Duration(kBandAnimationSeconds), [this] { dataTableView_->setContentInset({}); },
        [table = std::weak_ptr(dataTableView_)](bool) {
            if (const auto shown = table.lock()) {
                shown->setUserInteractionEnabled(true);
            }
        });
}

void VornSimpleTableView::settleAfterLoad() {
    if (enableDraggingMore_) {
        pullToRefreshMore(false);
    }
    // Rows the load took away leave no gap below the last one once no finger holds the list.
    if (!dataTableView_->isDragging()) {
        const platform::Point offset = dataTableView_->contentOffset();
        const double lowest = dataTableView_->minimumContentOffset().y;
        const double highest = dataTableView_->maximumContentOffset().y;
        // If the highest offset shrinks to 200 while the list stands at 900, it moves to 200.
        // std::clamp needs lowest to be no greater than highest.
        dataTableView_->setContentOffset({offset.x, std::clamp(offset.y, lowest, highest)});
    }
}

void VornSimpleTableView::pullToRefresh(bool armed) {
    refreshLabel_->setText(refresh::languageText(armed ? refresh::kReleasePrompt : refresh::kPullPrompt));
    refresh::turnArrow(*arrowImageView_, armed ? 180 : 0);
}

void VornSimpleTableView::pullToRefreshMore(bool armed) {
    // On the last page the footer ignores `armed`, since mayLoadMore refuses the release anyway.
    if (policy_.lastPageTest != ListWidgetPolicy::LastPageTest::None && isLastPage()) {
        moreRefreshLabel_->setText(refresh::languageText(refresh::kLastPagePrompt));
        moreArrowImageView_->setHidden(true);
        return;
    }
    moreArrowImageView_->setHidden(false);
    if (policy_.spinnersOnly) {
        Animation::animate(Duration(kSpinnerFadeSeconds),
                           [this, armed] { moreLoadingView_->setAlpha(armed ? 1 : 0); });
    }
    moreRefreshLabel_->setText(
        refresh::languageText(armed ? refresh::kReleasePrompt : refresh::kDragMorePrompt));
    // The angles are the reverse of the band's arrow, as this pull goes the other way.
    refresh::turnArrow(*moreArrowImageView_, armed ? 0 : 180);
}

}  // namespace vorn
