/*
 * Turns a list of items into a row of tappable pages. setDataSource drives the rest: it fits the
 * pages to the list, stores the list, starts a picture load per page and restarts the timer. Timer
 * ticks and drags both move the strip, whose scroll callback works out the page and reports a
 * change through reportSelect. A picture fetched with loadPagePicture reaches its page only while
 * the page's generation in pageLoads_ still matches.
 */
#include "Classes/Widgets/PagedGallery.h"

#include <cmath>

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Widgets/ViewTimer.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {

using platform::Button;
using platform::ControlState;
using platform::Dictionary;
using platform::ImagePtr;
using platform::Rect;

PagedGallery::PagedGallery(const Rect& frame, double playSeconds) : View(frame), playSeconds_(playSeconds) {
    containerView_ = std::make_shared<platform::ScrollView>(Rect(0, 0, frame.width(), frame.height()));
    containerView_->setPagingEnabled(true);
    containerView_->setShowsHorizontalScrollIndicator(false);
    containerView_->setShowsVerticalScrollIndicator(false);
    containerView_->setDelegate(this);
    addSubview(containerView_);
}

PagedGallery::~PagedGallery() {
    if (playTimer_) {
        playTimer_->invalidate();
    }
    // The strip is shared and may outlive the gallery, so its pointer back to the gallery is
    // cleared here.
    containerView_->setDelegate(nullptr);
}

void PagedGallery::setDataSource(const Dictionary& items) {
    const Dictionary list = items.is_array() ? items : Dictionary::array();
    // The pages are rebuilt while items_ still holds the old list, so clearPageExtras and
    // buildPageExtras must not count on the new items; itemsWillLoad is the first hook to see
    // them.
    if (list.size() != items_.size()) {
        clearViews();
        initViews(list.size());
    } else if (pages_.empty()) {
        initViews(list.size());
    }
    items_ = list;
    itemsWillLoad();
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        // Renewed here although loadPagePicture renews again: a loadImage that starts no load must
        // still make the old list's pending answer stale.
        pageLoads_.renew(index);
        loadImage(index);
    }
    itemsDidLoad();
    containerView_->setContentSize({static_cast<double>(items_.size()) * pageWidth(), bounds().height()});
    currentPage_ = 0;
    containerView_->setContentOffset({0, 0});
    startPlay(true);
}

void PagedGallery::initViews(std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        auto page = std::make_shared<Button>(pageFrame(index));
        page->setTag(kFirstPageTag + static_cast<int>(index));
        page->setUserInteractionEnabled(true);
        page->addTarget(this, platform::ControlEvent::TouchUpInside,
                        [this](platform::Control& sender) { didClickHandler(sender); });
        pages_.push_back(page);
        containerView_->addSubview(page);
        // Runs between adding the page and adding its spinner, so the spinner lies above whatever
        // the hook puts in the strip.
        buildPageExtras(index);
        auto spinner = std::make_shared<platform::ActivityIndicatorView>(spinnerStyle());
        spinner->setFrame(spinnerFrame(index));
        spinner->setHidesWhenStopped(true);
        activityViews_.push_back(spinner);
        containerView_->addSubview(spinner);
    }
}

void PagedGallery::clearViews() {
    clearPageExtras();
    for (const auto& page : pages_) {
        page->removeFromSuperview();
    }
    for (const auto& spinner : activityViews_) {
        spinner->removeFromSuperview();
    }
    pages_.clear();
    activityViews_.clear();
}

Rect PagedGallery::pageFrame(std::size_t index) const {
    const double width = pageWidth();
    return {static_cast<double>(index) * width, 0, width, containerView_->bounds().height()};
}

// For index 1 on a strip 320 wide and 200 high, x is 320 + 160 - 12 = 468 and y is 100 - 12 = 88.
Rect PagedGallery::spinnerFrame(std::size_t index) const {
    const double width = pageWidth();
    return {static_cast<double>(index) * width + width * 0.5 - 12,
            containerView_->bounds().height() * 0.5 - 12, 25, 25};
}

void PagedGallery::startPlay(bool play) {
    // The old timer goes first, so repeated calls leave one timer running and an empty list leaves
    // none.
    if (playTimer_) {
        std::exchange(playTimer_, nullptr)->invalidate();
    }
    if (play && !items_.empty()) {
        playTimer_ = repeatWhileAlive(*this, playSeconds_, [this] { next(); });
    }
}

// Switching autoplay off takes effect at the next tick, which drops the timer; switching it on
// again needs startPlay(true) or a new list. previousPage_ is left as it was, so the scroll
// callback sees a change and reports the page.
void PagedGallery::next() {
    if (!enableAutoPlay_) {
        startPlay(false);
        return;
    }
    if (items_.size() < 2) {
        return;
    }
    ++currentPage_;
    if (currentPage_ >= static_cast<std::int64_t>(items_.size())) {
        currentPage_ = 0;
    }
    containerView_->setContentOffset({static_cast<double>(currentPage_) * pageWidth(), 0}, true);
}

// With pages 320 wide, offset 159 gives page 0 and offset 160 gives page 1. Truncation keeps a
// pull of 40 before the first page at 0. Past the last of three pages, offset 800 gives 3, which
// selectIndex ignores. Zero width answers 0 instead of dividing.
std::int64_t PagedGallery::pageAtOffset(double x) const {
    return pageWidth() > 0 ? static_cast<std::int64_t>(std::trunc((x + kPageSwitchPoint) / pageWidth())) : 0;
}

void PagedGallery::didScroll(platform::ScrollView& scrollView) {
    if (&scrollView == containerView_.get()) {
        trackScroll(scrollView.contentOffset().x);
    }
}

void PagedGallery::trackScroll(double x) {
    currentPage_ = pageAtOffset(x);
    if (currentPage_ != previousPage_) {
        selectIndex(currentPage_);
    }
    previousPage_ = currentPage_;
}

void PagedGallery::trackThroughDots(platform::PageControl& dots, double x) {
    dots.setCurrentPage(static_cast<int>(pageAtOffset(x)));
    currentPage_ = dots.currentPage();
    if (currentPage_ != previousPage_) {
        selectIndex(currentPage_);
        previousPage_ = currentPage_;
    }
}

void PagedGallery::selectIndex(std::int64_t index) {
    if (index >= 0 && index < static_cast<std::int64_t>(items_.size())) {
        reportSelect(index);
    }
}

// Unlike a tap, this reports even while enableClick_ is false.
void PagedGallery::chooseIndex(std::int64_t index) {
    if (index >= 0 && index < static_cast<std::int64_t>(items_.size())) {
        reportChoose(index);
    }
}

void PagedGallery::didClickHandler(const View& page) {
    if (!enableClick_) {
        return;
    }
    for (const auto& candidate : pages_) {
        if (candidate->tag() == page.tag()) {
            // The tag carries the index: tag 779 is item 2.
            reportChoose(candidate->tag() - kFirstPageTag);
            return;
        }
    }
}

void PagedGallery::showPicture(Button& page, const ImagePtr& picture, bool foreground) {
    const auto set = [&page, picture, foreground] {
        for (const unsigned state : {ControlState::Normal, ControlState::Highlighted}) {
            foreground ? page.setImage(picture, state) : page.setBackgroundImage(picture, state);
        }
    };
    // Looked up before set runs, because set fills the very state tested here.
    const bool showsOne = foreground ? page.imageForState(ControlState::Normal) != nullptr
                                     : page.backgroundImageForState(ControlState::Normal) != nullptr;
    if (showsOne) {
        set();
        return;
    }
    page.setAlpha(0);
    platform::Animation::animate(platform::Duration(kPageFadeSeconds), [&page, &set] {
        set();
        page.setAlpha(1);
    });
}

platform::codec::PixelBox PagedGallery::pageBox(std::size_t index) const {
    return platform::pixelBoxForPoints(pages_[index]->bounds().size);
}

void PagedGallery::loadPagePicture(std::size_t index, const std::string& address,
                                   std::optional<platform::Size> requestSize, PagePictureShown done) {
    const std::uint64_t generation = pageLoads_.renew(index);
    auto land = [weakSelf = weak_from_this(), index, generation, done = std::move(done)](
                    const ImagePtr& picture, std::string_view bytes) {
        const auto alive = weakSelf.lock();
        const auto* self = static_cast<const PagedGallery*>(alive.get());
        // The locked pointer keeps the gallery alive while done runs. The size test is needed
        // beside the generation: when a list shrinks from five pages to three, pages 3 and 4 are
        // not renewed, so their old loads still count as current.
        if (self && self->pageLoads_.isCurrent(index, generation) && index < self->pages_.size()) {
            done(*self->pages_[index], *self->activityViews_[index], picture, bytes);
        }
    };
    auto onPicture = [land](const ImagePtr& picture, const std::string& bytes, const std::string&) {
        land(picture, bytes);
    };
    auto onError = [land](const platform::HttpError&, const std::string&) {
        land(nullptr, {});
    };
    const auto engine = VornImageEngine::sharedEngine();
    const platform::codec::PixelBox box = pageBox(index);
    if (requestSize) {
        engine->loadPicture(address, requestSize->width, requestSize->height, std::move(onPicture),
                            std::move(onError), box);
    } else {
        engine->loadPicture(address, std::move(onPicture), std::move(onError), box);
    }
}

}  // namespace vorn
