#include "Classes/Shell/VornSplashView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Classes/Vornia_Foundation/Config/BundleImages.h"
#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {

using platform::Animation;
using platform::Dictionary;
using platform::Duration;
using platform::Rect;

namespace {

constexpr const char* kDismissPerform = "dismiss";

// The last "/"-separated piece of a picture reference, cut before its first "?".
std::string bareImageName(std::string_view reference) {
    std::string name = platform::lastPathComponent(reference);
    if (const auto query = name.find('?'); query != std::string::npos) {
        name.erase(query);
    }
    return name;
}

}  // namespace

VornSplashView::VornSplashView(const Rect& frame) : View(frame) {
    setBackgroundColor(platform::Color::rgba(229.0 / 255, 244.0 / 255, 244.0 / 255, 1));
    contentScrollView_ = std::make_shared<platform::ScrollView>(
        Rect(0, kStatusBarHeight, frame.width(), frame.height() - kStatusBarHeight));
    contentScrollView_->setPagingEnabled(true);
    contentScrollView_->setBounces(true);
    contentScrollView_->setDelegate(this);
    addSubview(contentScrollView_);
}

// The paging timer and every delayed step hold the view, so none is left to cancel here (and the run
// loop may be dropping them right now, under its lock).
VornSplashView::~VornSplashView() {
    contentScrollView_->setDelegate(nullptr);
}

void VornSplashView::setAnimationInterval(double seconds) {
    // The server's interval, within what a start-up can sensibly wait; nonsense (NaN, negative) is none.
    interval_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongestInterval) : 0;
    contentScrollView_->setUserInteractionEnabled(true);
}

bool VornSplashView::prepareForRecords(std::size_t count) {
    const bool rebuild = hasRecords_ && recordCount_ != count;
    if (rebuild) {
        for (const auto& page : std::vector(contentScrollView_->subviews())) {
            page->removeFromSuperview();
        }
        imageViews_.clear();
        buttons_.clear();
        activityIndicators_.clear();
    }
    hasRecords_ = true;
    recordCount_ = count;
    return rebuild || imageViews_.empty();
}

void VornSplashView::setDataSource(const Dictionary& records) {
    records_ = records.is_array() ? records : Dictionary::array();
    loadingType_ = LoadingType::Remote;
    errorImageCount_ = 0;
    totalImageCount_ = static_cast<std::int64_t>(records_.size());
    fillPages(records_.size());
}

void VornSplashView::setStaticDataSource(const std::vector<std::string>& names) {
    staticNames_ = names;
    loadingType_ = LoadingType::Bundle;
    fillPages(names.size());
}

void VornSplashView::fillPages(std::size_t count) {
    const bool remote = loadingType_ == LoadingType::Remote;
    const bool build = prepareForRecords(count);
    for (std::size_t index = 0; build && index < count; ++index) {
        buildPage(index, remote);
    }
    pageStates_.assign(count, PageState::Unloaded);
    currentPage_ = 0;
    firstStepTaken_ = false;
    contentScrollView_->setContentSize({static_cast<double>(count) * pageWidth(), pagerHeight()});
    contentScrollView_->setContentOffset({0, 0});
    loadPagesNear(0);
}

void VornSplashView::loadPagesNear(std::int64_t page) {
    shownPage_ = page;
    const auto current =
        static_cast<std::size_t>(std::clamp<std::int64_t>(page, 0, static_cast<std::int64_t>(pageCount())));
    // Pages well behind give their pictures back; coming back loads them again (from the local cache).
    for (std::size_t index = 0; index + 1 < current && index < pageStates_.size(); ++index) {
        if (pageStates_[index] == PageState::Loaded) {
            imageViews_[index]->setImage(nullptr);
            pageStates_[index] = PageState::Unloaded;
        }
    }
    std::size_t ahead = 0;
    for (std::size_t index = current == 0 ? 0 : current - 1;
         index < pageStates_.size() && ahead < kPagesAhead + 1; ++index) {
        if (pageStates_[index] == PageState::Failed) {
            continue;  // the pages after a failed one take its place
        }
        if (index >= current) {
            ++ahead;
        }
        if (pageStates_[index] == PageState::Unloaded) {
            loadPage(index);
        }
        if (index >= current && pageStates_[index] == PageState::Loading) {
            break;  // the pages after it wait for it to land (see loadImage)
        }
    }
}

void VornSplashView::loadPage(std::size_t index) {
    pageStates_[index] = PageState::Loading;
    loadingType_ == LoadingType::Remote ? loadImage(index) : loadStaticImage(index);
}

void VornSplashView::buildPage(std::size_t index, bool remote) {
    const double x = static_cast<double>(index) * pageWidth();
    auto imageView = std::make_shared<platform::ImageView>(Rect(x, 0, pageWidth(), pagerHeight()));
    imageView->setUserInteractionEnabled(remote);
    imageViews_.push_back(imageView);
    contentScrollView_->addSubview(imageView);

    auto button = std::make_shared<platform::Button>(Rect(x, 0, pageWidth(), bounds().height()));
    button->setTag(kFirstButtonTag + static_cast<int>(index));
    if (remote) {
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control& sender) { imageDidTouched(sender); });
    } else {
        button->addGestureRecognizer(
            std::make_shared<platform::TapGestureRecognizer>([this](platform::GestureRecognizer& recognizer) {
                if (recognizer.view() != nullptr) {
                    imageDidTouched(*recognizer.view());
                }
            }));
        button->setUserInteractionEnabled(index + 1 == pageCount());
    }
    contentScrollView_->addSubview(button);
    buttons_.push_back(button);

    const double side = remote ? 20 : 40;
    auto indicator = std::make_shared<platform::ActivityIndicatorView>(
        remote ? platform::ActivityIndicatorStyle::Gray : platform::ActivityIndicatorStyle::WhiteLarge);
    indicator->setFrame(Rect(x + pageWidth() / 2 - side / 2, bounds().height() / 2, side, side));
    indicator->setHidesWhenStopped(true);
    activityIndicators_.push_back(indicator);
    contentScrollView_->addSubview(indicator);
}

void VornSplashView::showPlaceHolder(std::size_t index) {
    if (!imageViews_[index]->image() && !placeHolder_.empty()) {
        imageViews_[index]->setImage(platform::Image::named(placeHolder_));
    }
}

void VornSplashView::loadImage(std::size_t index) {
    activityIndicators_[index]->setHidden(false);
    activityIndicators_[index]->startAnimating();
    showPlaceHolder(index);
    const std::string address = platform::stringForKey(platform::valueAtIndex(records_, index), "pictureURL");
    if (address.empty()) {
        // A page without an address can never show its picture: counted as failed, so the show still
        // ends. Counted on the next turn, after the owner has shown the view.
        activityIndicators_[index]->stopAnimating();
        pageStates_[index] = PageState::Failed;
        platform::RunLoop::main().post([weak = weak_from_this(), this] {
            if (weak.lock()) {
                imageDidLoadError();
            }
        });
        return;
    }
    if (const auto picture = cachedImage(address)) {
        showPicture(index, picture);
        activityIndicators_[index]->stopAnimating();
        pageStates_[index] = PageState::Loaded;
        return;
    }
    // Pictures from the server come one at a time, in page order: a photo is megabytes, and while the
    // first page's is on its way the start-up has better things to do than fetch the pages ahead. They
    // are kept in the local cache (read above) only, not stored by the engine too.
    const std::weak_ptr<View> weak = weak_from_this();
    VornImageEngine::sharedEngine()->loadPictureUnstored(
        address,
        [weak, this, index](const platform::ImagePtr& picture, const std::string& bytes,
                            const std::string& url) {
            if (!weak.lock() || index >= imageViews_.size()) {
                return;
            }
            activityIndicators_[index]->stopAnimating();
            VornLocalManager::sharedManager().saveImageBytesToLocal(url, bytes);
            if (dismissed_) {
                pageStates_[index] = PageState::Unloaded;  // gone from sight meanwhile
                return;
            }
            pageStates_[index] = PageState::Loaded;
            showPicture(index, picture);
            loadPagesNear(shownPage_);  // on to the next page's picture
        },
        [weak, this, index](const platform::HttpError&, const std::string&) {
            if (!weak.lock() || index >= imageViews_.size()) {
                return;
            }
            activityIndicators_[index]->stopAnimating();
            pageStates_[index] = PageState::Failed;
            imageDidLoadError();
            loadPagesNear(shownPage_);  // the next page takes the failed one's place
        });
}

void VornSplashView::loadStaticImage(std::size_t index) {
    activityIndicators_[index]->startAnimating();
    platform::ImagePtr picture;
    if (const auto path = bundleImagePath(bareImageName(staticNames_[index]), "splash")) {
        picture = platform::decodePictureFile(*path);
    }
    if (!picture && !placeHolder_.empty()) {
        picture = platform::Image::named(placeHolder_);
    }
    imageViews_[index]->setImage(picture);
    activityIndicators_[index]->stopAnimating();
    pageStates_[index] = PageState::Loaded;
}

void VornSplashView::showPicture(std::size_t index, const platform::ImagePtr& picture) {
    const auto& imageView = imageViews_[index];
    imageView->setAlpha(0);
    if (imageView->image()) {
        imageView->setImage(picture);
        imageView->setAlpha(1);
        return;
    }
    Animation::animate(Duration(kPictureFadeSeconds), [imageView, picture] {
        imageView->setContentMode(platform::ContentMode::ScaleToFill);
        imageView->setImage(picture);
        imageView->setAlpha(1);
    });
}

void VornSplashView::show() {
    dismissed_ = false;
    setAlpha(1);
    loadPagesNear(shownPage_);
    startPlay(true);
}

void VornSplashView::letGoOfPictures() {
    for (std::size_t index = 0; index < pageStates_.size(); ++index) {
        if (pageStates_[index] == PageState::Loaded) {
            imageViews_[index]->setImage(nullptr);
            pageStates_[index] = PageState::Unloaded;
        }
    }
}

void VornSplashView::startPlay(bool play) {
    if (interval_ == 0) {
        return;
    }
    stopTimer();
    if (play && pageCount() > 0) {
        // The timer keeps the view alive while it runs.
        auto self = std::static_pointer_cast<VornSplashView>(shared_from_this());
        playTimer_ = platform::RunLoop::main().schedule(
            Duration(interval_), [self] { self->next(); }, true);
    }
}

void VornSplashView::stopTimer() {
    if (playTimer_) {
        playTimer_->invalidate();
        playTimer_.reset();
    }
}

void VornSplashView::next() {
    if (pageCount() == 0) {
        return;
    }
    // The first step of a show keeps the first page in sight; each later one turns a page.
    if (std::exchange(firstStepTaken_, true)) {
        turnTo(currentPage_ + 1);
    } else {
        turnTo(currentPage_);
    }
}

void VornSplashView::imageDidTouched(const platform::View& button) {
    if (loadingType_ == LoadingType::Bundle) {
        dismiss();
        return;
    }
    // The page tapped is the one in sight, whatever the timer counted.
    const std::int64_t page = button.tag() - kFirstButtonTag;
    if (page + 1 >= static_cast<std::int64_t>(pageCount())) {
        dismiss();
        return;
    }
    firstStepTaken_ = true;
    if (isPlaying()) {
        startPlay(true);  // the page tapped to has its whole interval
    }
    turnTo(page + 1);
}

void VornSplashView::turnTo(std::int64_t page) {
    const auto lastPage = static_cast<std::int64_t>(pageCount()) - 1;
    currentPage_ = std::clamp<std::int64_t>(page, 0, lastPage);
    loadPagesNear(currentPage_);
    contentScrollView_->setContentOffset({static_cast<double>(currentPage_) * pageWidth(), 0}, true);
    if (currentPage_ < lastPage || !isPlaying()) {
        return;
    }
    // The last page has its interval, then the show ends. Without an interval a tap ends it instead.
    stopTimer();
    if (interval_ != 0) {
        auto self = std::static_pointer_cast<VornSplashView>(shared_from_this());
        platform::RunLoop::main().performAfter(this, kDismissPerform, Duration(interval_),
                                               [self] { self->dismiss(); });
    }
}

void VornSplashView::imageDidLoadError() {
    ++errorImageCount_;
    if (errorImageCount_ == totalImageCount_) {
        dismiss();
    }
}

void VornSplashView::dismiss() {
    if (dismissed_) {
        return;
    }
    dismissed_ = true;
    if (const auto delegate = delegate_.lock()) {
        delegate->splashViewWillDisappear(*this);
    }
    auto self = std::static_pointer_cast<VornSplashView>(shared_from_this());
    Animation::animate(
        Duration(kDismissSeconds),
        [this] {
            setTransform(platform::Transform::scale(kDismissScale));
            setAlpha(0);
        },
        [self](bool) { self->dismissAnimationDidStop(); });
    startPlay(false);
}

void VornSplashView::dismissAnimationDidStop() {
    setTransform(platform::Transform::identity());
    // Left in place, transparent: its pictures are let go of until it shows again.
    letGoOfPictures();
    if (const auto delegate = delegate_.lock()) {
        delegate->splashViewDidDisappear(*this);
    }
}

void VornSplashView::didScroll(platform::ScrollView& scrollView) {
    // Only the user's own scrolling moves the page count; the view's own steps keep it themselves.
    const bool byUser = scrollView.isDragging() || scrollView.isDecelerating();
    if (loadingType_ != LoadingType::Bundle && byUser && pageWidth() > 0) {
        currentPage_ = static_cast<std::int64_t>(scrollView.contentOffset().x / pageWidth());
    }
    if (pageWidth() > 0) {
        const auto shown = static_cast<std::int64_t>(std::lround(scrollView.contentOffset().x / pageWidth()));
        if (shown != shownPage_) {
            loadPagesNear(shown);
        }
    }
    if (enableTouchAndDrag_ && !dragOutOfBoundsLock_) {
        const double edge = scrollView.contentSize().width - scrollView.bounds().width();
        if (scrollView.contentOffset().x > edge) {
            dragOutOfBounds_ = true;
        } else if (scrollView.contentOffset().x < edge) {
            dragOutOfBounds_ = false;
        }
    }
}

void VornSplashView::didEndDragging(platform::ScrollView& scrollView, bool /*willDecelerate*/) {
    if (!enableTouchAndDrag_) {
        return;
    }
    dragOutOfBoundsLock_ = true;
    if (dragOutOfBounds_) {
        scrollView.setUserInteractionEnabled(false);
    }
}

void VornSplashView::didEndDecelerating(platform::ScrollView& scrollView) {
    if (!enableTouchAndDrag_) {
        return;
    }
    if (dragOutOfBounds_) {
        auto self = std::static_pointer_cast<VornSplashView>(shared_from_this());
        platform::RunLoop::main().performAfter(this, "willDismiss", Duration(0),
                                               [self] { self->willDismiss(); });
    }
    scrollView.setUserInteractionEnabled(true);
    dragOutOfBounds_ = false;
    dragOutOfBoundsLock_ = false;
}

}  // namespace vorn
