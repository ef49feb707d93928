/*
 * Turns a list of items into pages and keeps three things at the same index: the item in
 * dataSource_, its image view and its spinner. setDataSource() rebuilds the pages when the length
 * changes, then loads each picture from a skin, the cache or the network. The view is its own
 * scroll delegate: didScroll() derives the current page from the offset, whether a drag or next()
 * moved it, and dragging stops the timer until the scroll settles. The scroller must be held by a
 * shared_ptr, or network answers find no owner and are ignored.
 */
#include "Classes/Widgets/VornImageScrollView.h"

#include <cmath>

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/SkinPicture.h"
#include "Classes/Widgets/ViewTimer.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/Screen.h"

namespace vorn {

using platform::ImagePtr;
using platform::Rect;

VornImageScrollView::VornImageScrollView(const Rect& frame) : ScrollView(frame) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setPagingEnabled(true);
    setBackgroundColor(platform::Color::white(1.0 / 3));
    const bool tall = platform::Screen::main().currentModeSize().height > 960;
    pageControl_ = std::make_shared<VornPageControl>(Rect(0, tall ? 478 : 390, kPageWidth, 15));
    pageControl_->setUserInteractionEnabled(false);
    pageControl_->setNumberOfPages(0);
    pageControl_->updateDots();
    setDelegate(this);
    addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>([this](platform::GestureRecognizer&) { tapped(); }));
}

VornImageScrollView::~VornImageScrollView() {
    if (playTimer_) {
        playTimer_->invalidate();
    }
    setDelegate(nullptr);
}

void VornImageScrollView::setDataSource(const platform::Dictionary& items) {
    if (items.is_array() && !items.empty()) {
        // Equal lengths reuse the views, so old pictures stay up until new ones arrive; going from
        // 3 items to 5 removes and rebuilds them all.
        const bool samePages = items.size() == dataSource_.size();
        if (!samePages) {
            for (const auto& view : imagesArray_) {
                view->removeFromSuperview();
            }
            for (const auto& spinner : loadViewsArray_) {
                spinner->removeFromSuperview();
            }
            imagesArray_.clear();
            loadViewsArray_.clear();
        }
        dataSource_ = items;
        if (!samePages) {
            initViews();
        }
        for (std::size_t index = 0; index < dataSource_.size(); ++index) {
            loadPicture(index);
        }
        pageControl_->setNumberOfPages(static_cast<int>(dataSource_.size()));
        // A content height of 0 leaves nothing to scroll vertically; three items give a width of
        // 960.
        setContentSize({kPageWidth * static_cast<double>(dataSource_.size()), 0});
    }
    if (const auto parent = parentView_.lock()) {
        parent->bringSubviewToFront(*pageControl_);
    }
}

void VornImageScrollView::initViews() {
    currentPage_ = 0;
    // A rebuild stops the timer and setDataSource() does not restart it, so the owner calls
    // startPlay(true) to resume.
    startPlay(false);
    pageControl_->setCurrentPage(0);
    setContentOffset({0, 0});
    const double height = bounds().height();
    for (std::size_t index = 0; index < dataSource_.size(); ++index) {
        const double x = kPageWidth * static_cast<double>(index);
        auto view = std::make_shared<platform::ImageView>(Rect(x, 0, kPageWidth, height));
        addSubview(view);
        imagesArray_.push_back(view);
        auto spinner =
            std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray);
        spinner->setHidesWhenStopped(true);
        // On a 320-point page this centres the 40-point spinner across, from 140 to 180, with its
        // middle 10 points above the page's middle.
        spinner->setFrame(Rect(x + bounds().width() / 2 - 20, height / 2 - 30, 40, 40));
        addSubview(spinner);
        loadViewsArray_.push_back(spinner);
    }
}

void VornImageScrollView::loadPicture(std::size_t index) {
    const auto& view = imagesArray_[index];
    const auto& spinner = loadViewsArray_[index];
    bringSubviewToFront(*spinner);
    spinner->setHidden(false);
    spinner->startAnimating();
    const std::string address = platform::stringForKey(dataSource_[index], "ImageUrl");
    pageLoads_.renew(index);  // an older list's load no longer lands here
    if (!platform::startsWith(address, "http")) {
        setPicture(*view, *spinner, skinPicture(address, homeLayoutIndex_));
        return;
    }
    if (const ImagePtr cached = cachedImage(address)) {
        setPicture(*view, *spinner, cached);
        return;
    }
    // Held weakly: the scroller may be gone, or have reloaded the page for a newer list, when the
    // answer comes.
    const std::uint64_t generation = pageLoads_.renew(index);
    // Gives back the scroller only while it lives and this load is still the page's newest; the
    // returned shared_ptr keeps it alive for the rest of the callback.
    const auto waitingPage = [weakSelf = weak_from_this(), index,
                              generation]() -> std::shared_ptr<VornImageScrollView> {
        auto self = std::static_pointer_cast<VornImageScrollView>(weakSelf.lock());
        return self && self->pageLoads_.isCurrent(index, generation) ? self : nullptr;
    };
    VornImageEngine::sharedEngine()->loadPicture(
        address,
        [waitingPage, index, address](const ImagePtr& picture, const std::string& bytes, const std::string&) {
            const auto self = waitingPage();
            if (!self) {
                return;
            }
            const auto& shownView = self->imagesArray_[index];
            const auto& shownSpinner = self->loadViewsArray_[index];
            // A page that already shows a picture swaps it without the fade, which starts from
            // transparent and would blink.
            if (!shownView->image()) {
                shownView->setAlpha(0);
                platform::Animation::animate(platform::Duration(kFadeSeconds),
                                             [&] { shownView->setAlpha(1); });
            }
            setPicture(*shownView, *shownSpinner, picture);
            // Reached only by a load that is still current, so a dropped answer's bytes are not
            // saved.
            VornLocalManager::sharedManager().saveImageBytesToLocal(address, bytes);
        },
        [waitingPage, index](const platform::HttpError&, const std::string&) {
            if (const auto self = waitingPage()) {
                self->loadViewsArray_[index]->stopAnimating();
            }
        });
}

void VornImageScrollView::setPicture(platform::ImageView& view, platform::ActivityIndicatorView& spinner,
                                     const ImagePtr& picture) {
    // A missing picture or one of zero width skips the resize, which divides by that width.
    // Otherwise the height follows the page width: 640 by 960 on a 320-point page gives 480.
    if (picture && picture->size().width != 0) {
        const Rect frame = view.frame();
        view.setFrame(Rect(frame.x(), 0, frame.width(),
                           frame.width() * picture->size().height / picture->size().width));
    }
    view.setImage(picture);
    spinner.stopAnimating();
}

void VornImageScrollView::setParentView(const std::shared_ptr<platform::View>& parent) {
    // Held weakly, so the scroller does not keep that view alive. A null parent leaves the dots
    // where they are.
    parentView_ = parent;
    if (parent) {
        parent->addSubview(pageControl_);
        parent->bringSubviewToFront(*pageControl_);
    }
}

void VornImageScrollView::showPageControlInRect(const Rect& frame) {
    if (pageControl_->superview() != nullptr) {
        pageControl_->setFrame(frame);
    }
}

void VornImageScrollView::startPlay(bool play) {
    if (playTimer_) {
        // The old timer ends before a new one starts, so two never turn pages together.
        std::exchange(playTimer_, nullptr)->invalidate();
    }
    if (!play || dataSource_.empty()) {
        return;
    }
    playTimer_ = repeatWhileAlive(*this, kPlaySeconds, [this] { next(); });
}

void VornImageScrollView::next() {
    // The switch is read at each tick: a timer started while it is off, as after a drag, stops
    // itself at its first tick.
    if (!enableAutoPlay_) {
        startPlay(false);
        return;
    }
    if (dataSource_.size() >= 2) {
        // Wraps round: with 3 pages, page 2 is followed by (2 + 1) % 3 = 0.
        currentPage_ = (currentPage_ + 1) % static_cast<std::int64_t>(dataSource_.size());
        setContentOffset({static_cast<double>(currentPage_) * bounds().width(), 0}, true);
    } else if (dataSource_.size() == 1) {
        setContentOffset({0, 0});
    }
}

void VornImageScrollView::didScroll(platform::ScrollView& /*scrollView*/) {
    if (bounds().width() > 0) {
        // Truncation counts a page once it is fully reached: at a width of 320, offset 500 is
        // still page 1 and 640 is page 2.
        pageControl_->setCurrentPage(static_cast<int>(std::trunc(contentOffset().x / bounds().width())));
    }
    currentPage_ = pageControl_->currentPage();
    previousPage_ = currentPage_;
    // Scrolling started by next() leaves the flag false, so the timer survives its own page turns.
    if (didBeginDrag_) {
        startPlay(false);
    }
}

void VornImageScrollView::willBeginDragging(platform::ScrollView& /*scrollView*/) {
    didBeginDrag_ = true;
}

void VornImageScrollView::didEndDragging(platform::ScrollView& /*scrollView*/, bool willDecelerate) {
    if (!willDecelerate) {  // let go exactly on a page: no settling will follow to restart the timer
        didBeginDrag_ = false;
        startPlay(true);
    }
}

void VornImageScrollView::didEndDecelerating(platform::ScrollView& /*scrollView*/) {
    // Cleared before the timer restarts, or the next automatic turn would count as a drag and stop
    // it.
    didBeginDrag_ = false;
    startPlay(true);
}

void VornImageScrollView::tapped() {
    // The flag starts true, so the first tap reports false; it flips even with no delegate set.
    show_ = !show_;
    if (imageScrollDelegate_ != nullptr) {
        imageScrollDelegate_->didClick(*this, show_);
    }
}

}  // namespace vorn
