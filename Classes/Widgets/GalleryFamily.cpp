/*
 * Builds a family of picture galleries on PagedGallery. GalleryFamilyMember loads a page's picture
 * from the cache or by download, calling willShowPicture before it is shown so that a member can
 * adjust the page. TitledGalleryMember adds a title bar to each page, kept in two lists matched by
 * page index. The concrete views choose the page frames, the dots and the delegate calls: the base
 * class drives them through hooks such as itemsWillLoad, itemsDidLoad and trackScroll.
 */
#include "Classes/Widgets/GalleryFamily.h"

#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/PictureAddress.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

using platform::Color;
using platform::ImagePtr;
using platform::Rect;

namespace {

constexpr double kTitleHeight = 15;
constexpr double kDotsWidth = 320;

// Disabled dots show the position without reacting to touches; the count stays 0 until
// itemsWillLoad sets it.
void setUpDots(platform::PageControl& dots) {
    dots.setEnabled(false);
    dots.setNumberOfPages(0);
}

}  // namespace

GalleryFamilyMember::GalleryFamilyMember(const Rect& frame, bool bordered)
    : PagedGallery(frame, kPlaySeconds) {
    setBackgroundColor(Color::clear());
    if (bordered) {
        setBorderColor(Color::white(0.83));
        setBorderWidth(0.5);
    }
}

// The band below the picture is left out of the height, so the spinner sits over the picture. For
// page 1, width 320, height 180 and a band of 30, its origin is (465, 60).
Rect GalleryFamilyMember::spinnerFrame(std::size_t index) const {
    const double width = pageWidth();
    return {static_cast<double>(index) * width + width * 0.5 - 15,
            (bounds().height() - bottomBand()) * 0.5 - 15, 25, 25};
}

void GalleryFamilyMember::loadImage(std::size_t index) {
    const auto& page = pages()[index];
    const auto& spinner = activityViews()[index];
    spinner->setHidden(false);
    spinner->startAnimating();
    const std::string address = platform::stringForKey(item(index), "ImageUrl");
    const bool foreground = showsForeground();
    // The cache is asked under the plain address, the same key the download saves under, whatever
    // size was requested.
    if (const ImagePtr cached = cachedImage(address, pageBox(index))) {
        // Must come before showPicture: VornAdapterGalleryView resizes the page here to fit the
        // picture.
        willShowPicture(*page, *cached);
        showPicture(*page, cached, foreground);
        spinner->stopAnimating();
        return;
    }
    // Stays empty unless the member asks for resized copies; then the size is derived from the
    // page's frame.
    std::optional<platform::Size> asked;
    if (asksForResizedCopy()) {
        asked = requestSizeForScreen(page->frame().size);
    }
    loadPagePicture(
        index, address, asked,
        [this, address, foreground](platform::Button& shownPage, platform::ActivityIndicatorView& pageSpinner,
                                    const ImagePtr& picture, std::string_view bytes) {
            // Only bytes that decoded to a picture are cached, so a failed answer leaves no file
            // behind; the spinner stops either way.
            if (picture) {
                VornLocalManager::sharedManager().saveImageBytesToLocal(address, bytes);
                willShowPicture(shownPage, *picture);
                showPicture(shownPage, picture, foreground);
            }
            pageSpinner.stopAnimating();
        });
}

TitledGalleryMember::TitledGalleryMember(const Rect& frame, bool bordered, double titleTop)
    : GalleryFamilyMember(frame, bordered), titleTop_(titleTop) {}

void TitledGalleryMember::buildPageExtras(std::size_t index) {
    const double width = pageWidth();
    const double x = static_cast<double>(index) * width;
    // titleTop_ is measured up from the bottom edge: with a height of 200 and 45, the bar starts
    // at y = 155.
    const double y = bounds().height() - titleTop_;
    auto backing = std::make_shared<platform::ImageView>(Rect(x, y, width, kTitleHeight));
    backing->setBackgroundColor(Color::black());
    backing->setAlpha(0.6);
    auto label = std::make_shared<platform::Label>(Rect(x + 5, y, width, kTitleHeight));
    label->setBackgroundColor(Color::clear());
    label->setTextColor(Color::white());
    label->setFont(platform::Font::boldSystemFont(13));
    // Both lists grow together, one entry per page, and loadTitles relies on equal indexes in
    // them.
    backings_.push_back(backing);
    labels_.push_back(label);
    // The backing goes in first so that the label is drawn over it.
    containerView().addSubview(backing);
    containerView().addSubview(label);
}

// The views are taken out of the container before the lists are emptied; the container holds them
// as well, and old titles would otherwise stay on screen.
void TitledGalleryMember::clearPageExtras() {
    for (const auto& label : labels_) {
        label->removeFromSuperview();
    }
    for (const auto& backing : backings_) {
        backing->removeFromSuperview();
    }
    labels_.clear();
    backings_.clear();
}

void TitledGalleryMember::loadTitles() {
    for (std::size_t index = 0; index < labels_.size(); ++index) {
        // A title that is missing or not a string is read as empty.
        const platform::Dictionary& title = platform::valueForKey(item(index), "Title");
        const std::string text = title.is_string() ? title.get<std::string>() : std::string();
        labels_[index]->setText(text);
        // Replaces the 0.6 set at building: the bar is opaque behind a text and invisible without
        // one.
        backings_[index]->setAlpha(text.empty() ? 0 : 1);
    }
}

Rect VornSlideGalleryView::pageFrame(std::size_t index) const {
    const Rect page = PagedGallery::pageFrame(index);
    // Keeps the base's x and width and leaves 2 points free at the bottom.
    return {page.x(), 0, page.width(), bounds().height() - 2};
}

void VornSlideGalleryView::reportSelect(std::int64_t index) {
    if (delegate_ != nullptr) {
        delegate_->didSelect(*this, index);
    }
}

void VornSlideGalleryView::reportChoose(std::int64_t index) {
    if (delegate_ != nullptr) {
        delegate_->didChoose(*this, index);
    }
}

// The 45 fits the page height of pageFrame: in a view 200 high, pictures end at 170, the title
// covers 155 to 170, and the dots take 180 to 200.
VornPageControlGalleryView::VornPageControlGalleryView(const Rect& frame)
    : TitledGalleryMember(frame, true, 45),
      pageControl_(std::make_shared<platform::PageControl>(Rect(0, frame.height() - 20, kDotsWidth, 20))) {
    pageControl_->setCurrentPageIndicatorTintColor(Color::black());
    pageControl_->setPageIndicatorTintColor(Color::white(0.83));
    setUpDots(*pageControl_);
    addSubview(pageControl_);
}

void VornPageControlGalleryView::layoutSubviews() {
    pageControl_->setFrame(Rect(0, bounds().height() - 20, kDotsWidth, 20));
    bringSubviewToFront(*pageControl_);
}

Rect VornPageControlGalleryView::pageFrame(std::size_t index) const {
    const Rect page = PagedGallery::pageFrame(index);
    return {page.x(), 0, page.width(), bounds().height() - 30};
}

// Besides the titles, the dots are reset, so no count of the former items remains.
void VornPageControlGalleryView::clearPageExtras() {
    TitledGalleryMember::clearPageExtras();
    pageControl_->setNumberOfPages(0);
}

void VornPageControlGalleryView::itemsWillLoad() {
    pageControl_->setNumberOfPages(static_cast<int>(itemCount()));
    pageControl_->setCurrentPage(0);
    pageControl_->setHidden(itemCount() < 2);
}

void VornPageControlGalleryView::itemsDidLoad() {
    // Fills the labels that buildPageExtras made, so it has to run once the pages exist.
    loadTitles();
    bringSubviewToFront(*pageControl_);
}

void VornPageControlGalleryView::trackScroll(double x) {
    trackThroughDots(*pageControl_, x);
}

void VornPageControlGalleryView::reportSelect(std::int64_t index) {
    if (delegate_ != nullptr) {
        delegate_->didSelect(*this, index);
    }
}

void VornPageControlGalleryView::reportChoose(std::int64_t index) {
    if (delegate_ != nullptr) {
        delegate_->didChoose(*this, index);
    }
}

VornSimpleGalleryView::VornSimpleGalleryView(const Rect& frame)
    : TitledGalleryMember(frame, false, kTitleHeight),
      pageControl_(std::make_shared<VornPageControl>(Rect(0, frame.height() - 20, kDotsWidth, 15))) {
    setUpDots(*pageControl_);
    addSubview(pageControl_);
}

void VornSimpleGalleryView::layoutSubviews() {
    pageControl_->setFrame(Rect(0, bounds().height() - 15, kDotsWidth, 15));
    // Title bar and dots share the bottom 15 points here, so the dots must be in front to be seen.
    bringSubviewToFront(*pageControl_);
}

void VornSimpleGalleryView::itemsWillLoad() {
    pageControl_->setNumberOfPages(static_cast<int>(itemCount()));
    pageControl_->updateDots();
    pageControl_->setHidden(itemCount() < 2);
}

void VornSimpleGalleryView::itemsDidLoad() {
    loadTitles();
    bringSubviewToFront(*pageControl_);
}

void VornSimpleGalleryView::trackScroll(double x) {
    trackThroughDots(*pageControl_, x);
}

// This delegate's method is called didSelected, unlike the didSelect of the other views.
void VornSimpleGalleryView::reportSelect(std::int64_t index) {
    if (delegate_ != nullptr) {
        delegate_->didSelected(*this, index);
    }
}

void VornAdapterGalleryView::willShowPicture(platform::Button& page, const platform::Image& picture) {
    const platform::Size size = picture.size();
    // The page takes the view's full width and the picture's own proportions: in a view 320 wide,
    // a picture of 640 by 960 gives a page 480 high. A picture of zero width would divide by zero,
    // so the frame is left alone.
    if (size.width > 0) {
        const double width = bounds().width();
        page.setFrame(Rect(page.frame().origin, {width, size.height / size.width * width}));
    }
}

ImagePtr VornAdapterGalleryView::receiveCurrentPageImage(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= itemCount()) {
        return nullptr;
    }
    // Looks in the cache only and starts no download, so the answer is none until loadImage has
    // stored the picture. It decodes for the default screen box, not for the page's.
    return cachedImage(platform::stringForKey(item(static_cast<std::size_t>(index)), "ImageUrl"));
}

void VornAdapterGalleryView::reportSelect(std::int64_t index) {
    if (delegate_ != nullptr) {
        delegate_->didSelect(*this, index);
    }
}

void VornAdapterGalleryView::reportChoose(std::int64_t index) {
    if (delegate_ != nullptr) {
        delegate_->didChoose(*this, index);
    }
}

}  // namespace vorn
