/*
 * Shows a list of pictures as zoomable pages in a sideways paging strip, with an optional
 * slideshow. setDataSource comes first and builds a page and a picture view for each item; the
 * pictures are loaded when scrolling or setCurrentShowIndex leads to cellForIndex. The strip and
 * its pages share this object as scroll delegate, so the scroll callbacks first sort out which one
 * is calling. To close, prepareToClear ends the timer and the callbacks and fades the pages, then
 * clear takes the views down.
 */
#include "Classes/Widgets/VornPhotoGalleryDisplayView.h"

#include <cmath>

#include "Classes/Widgets/PictureAddress.h"
#include "Classes/Widgets/ViewTimer.h"
#include "Classes/Widgets/VornShowImageView.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"

namespace vorn {

using platform::Rect;

namespace {

// Tells the pager of its picture views' loads without keeping it alive.
class PagerPictureCallback final : public ImageLoadCallback {
  public:
    // One callback serves all the picture views, and the index tells their pages apart. The casts
    // below hold because setDataSource creates it with the pager's own weak pointer.
    explicit PagerPictureCallback(std::weak_ptr<platform::View> pager) : pager_(std::move(pager)) {}
    void loadImageSuccess(std::int32_t index) override {
        if (const auto pager = pager_.lock()) {
            static_cast<VornPhotoGalleryDisplayView&>(*pager).loadImageSuccess(index);
        }
    }
    void loadImageError(std::int32_t index) override {
        if (const auto pager = pager_.lock()) {
            static_cast<VornPhotoGalleryDisplayView&>(*pager).loadImageError(index);
        }
    }

  private:
    std::weak_ptr<platform::View> pager_;
};

}  // namespace

VornPhotoGalleryDisplayView::VornPhotoGalleryDisplayView(const Rect& frame) : View(frame) {
    setBackgroundColor(platform::Color::clear());
    contentScrollView_ = std::make_shared<platform::ScrollView>(Rect(0, 0, frame.width(), frame.height()));
    contentScrollView_->setDelegate(this);
    contentScrollView_->setBounces(true);
    contentScrollView_->setClipsToBounds(true);
    contentScrollView_->setPagingEnabled(true);
    contentScrollView_->setScrollEnabled(true);
    contentScrollView_->setShowsHorizontalScrollIndicator(false);
    contentScrollView_->setShowsVerticalScrollIndicator(false);
    addSubview(contentScrollView_);
}

// The strip and the pages were given a bare pointer to this pager, and a page that someone else
// still owns can outlive it. The links are cut so that no later scroll or touch reaches a
// destroyed object.
VornPhotoGalleryDisplayView::~VornPhotoGalleryDisplayView() {
    if (playTimer_) {
        playTimer_->invalidate();
    }
    contentScrollView_->setDelegate(nullptr);
    for (const auto& page : imageScrollViews_) {
        page->setDelegate(nullptr);
        page->setVornScrollViewDelegate(nullptr);
    }
    platform::logFormat("dealloc VornPhotoGalleryDisplayView : %@", kind());
}

void VornPhotoGalleryDisplayView::layoutSubviews() {
    contentScrollView_->setFrame(Rect(0, 0, bounds().width(), bounds().height()));
}

void VornPhotoGalleryDisplayView::setDataSource(const platform::Dictionary& items) {
    const platform::Dictionary list = items.is_array() ? items : platform::Dictionary::array();
    // Made here and not in the constructor, because weak_from_this gives an empty pointer until a
    // shared pointer owns the object.
    if (!pictureCallback_) {
        pictureCallback_ = std::make_shared<PagerPictureCallback>(weak_from_this());
    }
    // Pages are taken down and rebuilt only when the number of items changes; with the same number
    // the existing ones are kept and go back to zoom 1 below.
    if (hasList_ && imageDataSource_.size() != list.size()) {
        for (const auto& page : imageScrollViews_) {
            page->removeFromSuperview();
        }
        for (const auto& view : imageViews_) {
            view->setImage(nullptr);
            view->removeFromSuperview();
        }
        imageViews_.clear();
        imageScrollViews_.clear();
    }
    hasList_ = true;
    currentPage_ = 0;
    imageDataSource_ = list;
    const double width = contentScrollView_->bounds().width();
    const double height = contentScrollView_->bounds().height();
    if (imageScrollViews_.empty()) {
        for (std::size_t index = 0; index < list.size(); ++index) {
            auto page =
                std::make_shared<VornScrollView>(Rect(width * static_cast<double>(index), 0, width, height));
            page->setVornScrollViewDelegate(this);
            page->setBackgroundColor(platform::Color::clear());
            page->setMaximumZoomScale(10);
            page->setMinimumZoomScale(0.5);
            page->setShowsHorizontalScrollIndicator(true);
            page->setShowsVerticalScrollIndicator(true);
            contentScrollView_->addSubview(page);
            page->setDelegate(this);
            imageScrollViews_.push_back(page);
            auto picture = std::make_shared<VornImageView>(Rect(width / 2 - 10, height / 2 - 10, 20, 20));
            picture->setBackgroundColor(platform::Color::clear());
            picture->setSizedToPicture(true);  // fitted to the page once it comes
            picture->setActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::White);
            picture->setIndex(static_cast<std::int64_t>(index));
            picture->setCallback(pictureCallback_);
            imageViews_.push_back(picture);
            page->addSubview(picture);
            picture->setUserInteractionEnabled(false);
        }
    } else {
        for (std::size_t index = 0; index < imageScrollViews_.size(); ++index) {
            // The zoom is put back before the fit, which works out its frame for an unzoomed page.
            imageScrollViews_[index]->setZoomScale(1);
            initImageViewFrame(static_cast<std::int64_t>(index));
        }
    }
    contentScrollView_->setContentSize({width * static_cast<double>(list.size()), height});
    contentScrollView_->setContentOffset({0, 0});
    if (list.empty()) {
        stop();  // a slideshow of nothing would report pages that are not there
    }
}

void VornPhotoGalleryDisplayView::initImageViewFrame(std::int64_t index) {
    if (!isIndex(index)) {
        return;
    }
    VornImageView& view = *imageViews_[static_cast<std::size_t>(index)];
    if (!view.image()) {
        return;
    }
    const double width = contentScrollView_->bounds().width();
    const double height = contentScrollView_->bounds().height();
    const platform::Size size = view.image()->size();
    // Fitted while unzoomed; the page's zoom applies on top.
    platform::Animation::performWithoutAnimation([&] {
        view.setTransform(platform::Transform::identity());
        if (size.width > kFitWidth) {
            // A wide picture shrinks to kFitWidth and keeps its proportions. In a page 480 high, a
            // fitted height of 600 puts the centre at 300 and so the top edge at 0, while a height
            // of 200 is centred at 240 with its top edge at 140.
            const double fitted = kFitWidth * size.height / size.width;
            view.setFrame(Rect(0, 0, kFitWidth, fitted));
            view.setCenter(fitted >= height ? platform::Point{width / 2, fitted / 2}
                                            : platform::Point{width / 2, height / 2});
        } else {
            view.setFrame(Rect(0, 0, size.width, size.height));
            view.setCenter({width / 2, height / 2});
        }
    });
}

void VornPhotoGalleryDisplayView::cellForIndex(std::int64_t index) {
    if (imageDataSource_.empty() || !isIndex(index)) {
        return;
    }
    // Both neighbours are loaded as well, so that a swipe either way finds its picture there or
    // under way. Of five pages, index 0 loads 1 and 0, and index 4 loads 3 and 4.
    if (index >= 1) {
        loadImage(index - 1);
    }
    if (index + 1 <= static_cast<std::int64_t>(imageViews_.size()) - 1) {
        loadImage(index + 1);
    }
    loadImage(index);
}

void VornPhotoGalleryDisplayView::loadImage(std::int64_t index) {
    if (!isIndex(index)) {
        return;
    }
    const auto& view = imageViews_[static_cast<std::size_t>(index)];
    if (view->image()) {
        return;
    }
    const std::string address = platform::stringForKey(
        platform::valueAtIndex(imageDataSource_, static_cast<std::size_t>(index)), "pictureURL");
    if (!isNetworkPictureAddress(address)) {
        view->setImage(platform::Image::fromFile(address));
        initImageViewFrame(index);
        return;
    }
    // A look without a size or a placeholder reads the cache at once and reports success itself. A
    // miss starts a network load that also saves the file, so that a later look can find it.
    if (!view->setNetworkImageByLocalFirst(address, {.animated = true})) {
        view->setNetworkImage(address, {.animated = true, .saveToLocal = true});
    }
}

void VornPhotoGalleryDisplayView::didScroll(platform::ScrollView& scrollView) {
    if (&scrollView != contentScrollView_.get()) {
        return;
    }
    const double x = scrollView.contentOffset().x;
    const double width = scrollView.bounds().width();
    const double ownWidth = bounds().width();
    if (ownWidth <= 0) {
        return;
    }
    // The first index is the page under the middle of the strip, the second the page at its right
    // edge. With a width of 320, an offset of 10 gives trunc(170 / 320) = 0 and ceil(330 / 320) -
    // 1 = 1, so page 1 is loaded as soon as it peeks in, while page 0 still counts as current.
    currentScrollIndex_ = static_cast<std::int64_t>(std::trunc((x + width / 2) / ownWidth));
    scrollIndex_ = static_cast<std::int64_t>(std::ceil((x + width) / ownWidth)) - 1;
    if (!willClear_ && scrollIndex_ != previousScrollIndex_) {
        previousScrollIndex_ = scrollIndex_;
        cellForIndex(scrollIndex_);
    }
}

void VornPhotoGalleryDisplayView::didEndDecelerating(platform::ScrollView& scrollView) {
    if (&scrollView != contentScrollView_.get()) {
        return;
    }
    if (delegate_ != nullptr) {
        delegate_->didSelect(*this, currentScrollIndex_);
    }
    if (bounds().width() > 0) {
        currentScrollIndex_ = static_cast<std::int64_t>(
            std::trunc((scrollView.contentOffset().x + scrollView.bounds().width() / 2) / bounds().width()));
    }
    // After a drag the slideshow goes on from the page the strip came to rest on, not from the one
    // the timer last showed.
    if (play_) {
        currentPage_ = currentScrollIndex_;
    }
}

// Gives a view to zoom only for the current page, and only once its picture is there; didZoom
// relies on the same test before it centres anything.
platform::View* VornPhotoGalleryDisplayView::viewForZooming(platform::ScrollView& scrollView) {
    if (&scrollView == contentScrollView_.get() || !isIndex(currentScrollIndex_)) {
        return nullptr;
    }
    const auto& page = imageScrollViews_[static_cast<std::size_t>(currentScrollIndex_)];
    const auto& view = imageViews_[static_cast<std::size_t>(currentScrollIndex_)];
    return page.get() == &scrollView && view->image() ? view.get() : nullptr;
}

void VornPhotoGalleryDisplayView::didZoom(platform::ScrollView& scrollView) {
    if (platform::View* view = viewForZooming(scrollView)) {
        centreZoomed(*view, scrollView);
    }
}

void VornPhotoGalleryDisplayView::setCurrentShowIndex(std::int64_t index) {
    if (imageDataSource_.empty()) {
        return;
    }
    currentShowIndex_ = index;
    if (index >= 1) {
        contentScrollView_->setContentOffset(
            {contentScrollView_->bounds().width() * static_cast<double>(index), 0});
    }
    currentScrollIndex_ = index;
    if (delegate_ != nullptr) {
        delegate_->didSelect(*this, index);
    }
    // Page 0 needs no scroll, so its load is asked for directly; for a later page the scroll above
    // leads to the load through didScroll.
    if (index == 0) {
        cellForIndex(0);
    }
}

void VornPhotoGalleryDisplayView::turnTo(std::int64_t index, bool animated) {
    currentPage_ = index;
    contentScrollView_->setContentOffset(
        {contentScrollView_->bounds().width() * static_cast<double>(index), 0}, animated);
}

void VornPhotoGalleryDisplayView::play() {
    if (imageDataSource_.empty()) {
        return;  // nothing to show
    }
    currentPage_ = currentScrollIndex_;
    play_ = true;
    if (playTimer_) {
        playTimer_->invalidate();
    }
    playTimer_ = repeatWhileAlive(*this, kPlaySeconds, [this] { next(); });
}

void VornPhotoGalleryDisplayView::next() {
    ++currentPage_;
    // With three pages, 2 becomes 3, which is past the last index, so turnTo jumps to 0 without
    // animation and writes 0 back to `currentPage_`; the delegate is then told 0. The cast to a
    // signed type keeps the size minus one from wrapping when the list is empty.
    if (currentPage_ > static_cast<std::int64_t>(imageDataSource_.size()) - 1) {
        turnTo(0, false);
    } else {
        turnTo(currentPage_, true);
    }
    if (delegate_ != nullptr) {
        delegate_->didDisplay(*this, currentPage_);
    }
}

void VornPhotoGalleryDisplayView::stop() {
    play_ = false;
    if (playTimer_) {
        std::exchange(playTimer_, nullptr)->invalidate();
    }
}

// First half of closing, to be called before clear. Picture loads still in flight lose their
// callback, so they can finish without reaching the pager.
void VornPhotoGalleryDisplayView::prepareToClear() {
    willClear_ = true;
    stop();
    for (const auto& view : imageViews_) {
        view->setCallback(nullptr);
    }
    for (const auto& page : imageScrollViews_) {
        page->setVornScrollViewDelegate(nullptr);
        platform::Animation::animate(platform::Duration(kClearFadeSeconds), [&page] { page->setAlpha(0); });
    }
    contentScrollView_->setDelegate(nullptr);
    delegate_ = nullptr;
}

void VornPhotoGalleryDisplayView::clear() {
    for (std::size_t index = 0; index < imageScrollViews_.size(); ++index) {
        imageViews_[index]->setImage(nullptr);
        imageViews_[index]->removeFromSuperview();
        imageScrollViews_[index]->removeFromSuperview();
    }
    imageViews_.clear();
    imageScrollViews_.clear();
    imageDataSource_ = platform::Dictionary::array();
    // This comes last, since leaving the parent can release the last reference to the pager, and
    // nothing after it could touch the members.
    removeFromSuperview();
}

void VornPhotoGalleryDisplayView::vornScrollViewDidTouchBegin(VornScrollView& /*view*/) {
    touchCount_ = 0;
}

void VornPhotoGalleryDisplayView::vornScrollViewDidTouchMove(VornScrollView& /*view*/) {
    ++touchCount_;
}

void VornPhotoGalleryDisplayView::vornScrollViewDidTouchEnd(VornScrollView& /*view*/) {
    // A touch counts as a tap only when no move came between its begin and its end; a single move
    // raises the count to 1, and the delegate is not told.
    if (touchCount_ == 0 && delegate_ != nullptr) {
        delegate_->didTouch(*this);
    }
}

}  // namespace vorn
