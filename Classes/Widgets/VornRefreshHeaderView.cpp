/*
 * Two flags drive the header: refreshLoad_ says the pull has gone far enough, and startLoad_ says
 * a refresh is running. didScroll sets the first from the scroll offset, didEndDragging turns it
 * into the second through setIsLoading(true), and setIsLoading(false) clears both. The attached
 * scroll view is held weakly, so it is locked before use and passed over once it is gone.
 */
#include "Classes/Widgets/VornRefreshHeaderView.h"

#include "Classes/Widgets/PullToRefreshLook.h"
#include "Platform/UI/Animation.h"

namespace vorn {

using platform::Rect;

namespace {

constexpr double kHeaderFontSize = 13;

}  // namespace

VornRefreshHeaderView::VornRefreshHeaderView(const Rect& frame) : View(frame) {
    initView();
}

VornRefreshHeaderView::~VornRefreshHeaderView() {
    // The delegate is reset only while it is still this header, so a delegate installed by someone
    // else since then stays in place.
    if (const auto scrollView = containerView_.lock(); scrollView && scrollView->delegate() == this) {
        scrollView->setDelegate(nullptr);
    }
}

void VornRefreshHeaderView::initView() {
    refreshHeaderView_ = std::make_shared<View>(Rect(0, 0, 320, refresh::kBandHeight));
    refreshHeaderView_->setBackgroundColor(platform::Color::clear());
    arrowImageView_ = refresh::makeArrow(Rect(20, 15, 15, 30));
    // The spinner's centre (28, 30) is half a point from the arrow's (27.5, 30), so the spinner
    // takes the arrow's place when setIsLoading hides it.
    loadingView_ = refresh::makeSpinner(Rect(18, 20, 20, 20));
    refreshLabel_ = refresh::makePromptLabel(Rect(0, 0, 320, 30), kHeaderFontSize);
    refreshTimeLabel_ = refresh::makePromptLabel(Rect(0, 30, 320, 20), kHeaderFontSize);
    refreshHeaderView_->addSubview(arrowImageView_);
    refreshHeaderView_->addSubview(loadingView_);
    refreshHeaderView_->addSubview(refreshLabel_);
    refreshHeaderView_->addSubview(refreshTimeLabel_);
    addSubview(refreshHeaderView_);
    updateDateString_ = refresh::updateStamp();
}

void VornRefreshHeaderView::setParentView(const std::shared_ptr<platform::ScrollView>& scrollView) {
    if (const auto former = containerView_.lock(); former && former->delegate() == this) {
        former->setDelegate(nullptr);
    }
    containerView_ = scrollView;
    if (!scrollView) {
        removeFromSuperview();
        return;
    }
    // shared_from_this needs a header already owned by a shared_ptr, so it cannot be attached from
    // its own constructor.
    scrollView->addSubview(shared_from_this());
    scrollView->setDelegate(this);
}

void VornRefreshHeaderView::setHeaderTextColor(const platform::Color& color) {
    refreshTimeLabel_->setTextColor(color);
    refreshLabel_->setTextColor(color);
}

void VornRefreshHeaderView::setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle style) {
    loadingView_->setStyle(style);
}

// Resting: the arrow points down (0°); beyond the refresh distance it turns up (180°).
void VornRefreshHeaderView::pullToRefresh(bool resting) {
    refresh::turnArrow(*arrowImageView_, resting ? 0 : 180);
}

void VornRefreshHeaderView::didScroll(platform::ScrollView& scrollView) {
    // A scroll during a refresh must not replace the refreshing prompt or change refreshLoad_.
    if (startLoad_) {
        return;
    }
    // Pulling down past the top makes the offset negative: with the 60-point band, -60 arms the
    // refresh and -59 does not. Pushing back up before letting go disarms it.
    refreshLoad_ = scrollView.contentOffset().y <= -refresh::kBandHeight;
    refreshLabel_->setText(
        refresh::languageText(refreshLoad_ ? refresh::kReleasePrompt : refresh::kPullPrompt));
    pullToRefresh(!refreshLoad_);
}

void VornRefreshHeaderView::didEndDragging(platform::ScrollView&, bool) {
    if (!refreshLoad_ || startLoad_) {
        return;
    }
    // The delegate may drop the last outside reference to the header during the call below; this
    // one keeps it alive until the method returns.
    const auto keepAlive = shared_from_this();
    // The state and prompt are set before the delegate is told, so a delegate that finishes at
    // once with setIsLoading(false) leaves the header at rest and not stuck refreshing.
    setIsLoading(true);
    refreshLabel_->setText(refresh::languageText(refresh::kRefreshingPrompt));
    if (delegate_ != nullptr) {
        delegate_->refreshHeaderViewWillRefreshData(*this);
    }
}

void VornRefreshHeaderView::setIsLoading(bool loading) {
    startLoad_ = loading;
    if (!loading) {
        // Back at rest: the prompt and the arrow wait for the next pull.
        refreshLoad_ = false;
        refreshLabel_->setText(refresh::languageText(refresh::kPullPrompt));
        pullToRefresh(true);
    }
    updateDateString_ = refresh::updateStamp();
    refreshTimeLabel_->setText(updateDateString_);
    const auto scrollView = containerView_.lock();
    platform::Animation::animate(
        platform::Duration(kBandAnimationSeconds),
        [&] {
            arrowImageView_->setHidden(loading);
            if (loading) {
                loadingView_->startAnimating();
            } else {
                loadingView_->stopAnimating();
            }
            if (scrollView) {
                // The top inset holds the band open below the edge while loading; an inset of 0
                // lets the content close over it.
                scrollView->setContentInset({loading ? refresh::kBandHeight : 0, 0, 0, 0});
            }
        },
        [weak = std::weak_ptr(scrollView), loading](bool) {
            if (const auto shown = weak.lock()) {
                shown->setUserInteractionEnabled(!loading);
            }
        });
}

}  // namespace vorn
