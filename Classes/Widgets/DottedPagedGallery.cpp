/*
 * Shows a paged strip of pictures with a row of dots over its bottom edge. For each page,
 * loadImage picks one of three sources: a skin or application picture by name, the picture cache,
 * or a download whose bytes are then cached. Scrolling reports its offset to trackScroll, which
 * updates both the dots and page_; setMoveToLeft and setMoveToRight start from that page_.
 */
#include "Classes/Widgets/DottedPagedGallery.h"

#include <utility>

#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/PictureAddress.h"
#include "Classes/Widgets/SkinPicture.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

using platform::ImagePtr;
using platform::Rect;

DottedPagedGallery::DottedPagedGallery(const Rect& frame, std::string pictureKey)
    : PagedGallery(frame, kPlaySeconds), pictureKey_(std::move(pictureKey)) {
    pageControl_ = std::make_shared<platform::PageControl>(
        Rect(0, frame.height() - kDotsHeight, kDotsWidth, kDotsHeight));
    pageControl_->setCurrentPageIndicatorTintColor(platform::Color::black());
    pageControl_->setPageIndicatorTintColor(platform::Color::white(0.83));
    // The dots only display the position; they take no touches, so they do not turn pages
    // themselves.
    pageControl_->setEnabled(false);
    pageControl_->setNumberOfPages(0);
    addSubview(pageControl_);
}

void DottedPagedGallery::layoutSubviews() {
    const Rect bounds = this->bounds();
    containerView().setFrame(Rect(containerView().frame().origin, bounds.size));
    pageControl_->setFrame(Rect(0, bounds.height() - kDotsHeight, kDotsWidth, kDotsHeight));
    for (std::size_t index = 0; index < activityViews().size(); ++index) {
        activityViews()[index]->setFrame(spinnerFrame(index));
    }
    // Keeps the dots above the scrolling container, which fills the whole bounds and would cover
    // them.
    bringSubviewToFront(*pageControl_);
}

void DottedPagedGallery::setActivityIndicatorStyle(platform::ActivityIndicatorStyle style) {
    style_ = style;
    for (const auto& spinner : activityViews()) {
        spinner->setStyle(style);
    }
}

void DottedPagedGallery::itemsWillLoad() {
    pageControl_->setNumberOfPages(static_cast<int>(itemCount()));
    pageControl_->setCurrentPage(0);
    // A single picture has nothing to page through, so its dots are hidden.
    pageControl_->setHidden(itemCount() < 2);
}

ImagePtr DottedPagedGallery::namedPicture(const std::string& name) const {
    // The skin's picture wins over an application picture of the same name.
    if (auto picture = skinPicture(name, homeLayoutIndex_)) {
        return picture;
    }
    return platform::Image::named(name);
}

void DottedPagedGallery::loadImage(std::size_t index) {
    const auto& page = pages()[index];
    const auto& spinner = activityViews()[index];
    spinner->setHidden(false);
    spinner->startAnimating();
    const std::string address = platform::stringForKey(item(index), pictureKey_);
    if (!isNetworkPictureAddress(address)) {
        const ImagePtr picture = namedPicture(address);
        for (const unsigned state : {platform::ControlState::Normal, platform::ControlState::Highlighted}) {
            page->setBackgroundImage(picture, state);
        }
        spinner->stopAnimating();
        return;
    }
    // A page of 320 by 150 asks for 640 by 300. The size goes into the cache key too, so copies
    // for other page sizes are kept apart.
    const platform::Size asked{page->frame().width() * 2, page->frame().height() * 2};
    const std::string key = sizedImageName(address, asked);
    // An empty key skips the cache and goes on to the download.
    if (const ImagePtr cached = key.empty() ? nullptr : cachedImage(key, pageBox(index))) {
        for (const unsigned state : {platform::ControlState::Normal, platform::ControlState::Highlighted}) {
            page->setBackgroundImage(cached, state);
        }
        spinner->stopAnimating();
        return;
    }
    // The handler gets the page and spinner as arguments and captures only a copy of the key, so
    // it does not depend on this object. Without a picture nothing is shown or cached, but the
    // spinner still stops.
    loadPagePicture(index, address, asked,
                    [key](platform::Button& shownPage, platform::ActivityIndicatorView& pageSpinner,
                          const ImagePtr& picture, std::string_view bytes) {
                        if (picture) {
                            showPicture(shownPage, picture, false);
                            // The server sent the size asked for: its bytes are the copy to keep.
                            VornLocalManager::sharedManager().saveImageBytesToLocal(key, bytes);
                        }
                        pageSpinner.stopAnimating();
                    });
}

void DottedPagedGallery::trackScroll(double x) {
    page_ = static_cast<std::int32_t>(pageAtOffset(x));
    trackThroughDots(*pageControl_, x);
}

void DottedPagedGallery::setMoveToLeft() {
    if (page_ > 0) {
        // From page 2 with pages 320 wide this scrolls to x = 320; page_ itself changes only
        // through trackScroll.
        containerView().setContentOffset({static_cast<double>(page_ - 1) * pageWidth(), 0}, true);
    }
}

void DottedPagedGallery::setMoveToRight() {
    // Adding one to the page rather than taking one from the count also holds for an empty strip:
    // 1 < 0 is false.
    if (page_ + 1 < static_cast<std::int64_t>(itemCount())) {
        containerView().setContentOffset({static_cast<double>(page_ + 1) * pageWidth(), 0}, true);
    }
}

}  // namespace vorn
