/*
 * Renders a portrait from a kept picture into an image of the frame's size and shows that.
 * Construction, a finished network load and a later refit each end in `draw`, while after
 * `setLocalImage` or `setLook` the owner has to call it. Network pictures pass through the shared
 * loader's `startLoad` and come back to `takePicture`. The kept pointer also tells the loader,
 * through `pointsShowing`, whether its picture is still in use.
 */
#include "Classes/Widgets/PellixImageView.h"

#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {

using platform::GraphicsContext;
using platform::ImagePtr;
using platform::PathShape;
using platform::Rect;

PellixImageView::PellixImageView(const Rect& frame, ImagePtr image)
    : PellixImageView(frame, std::move(image), {}) {}

// `ImageView` is the first base, so the view handed to `PictureLoading` is already built when the
// loader stores the reference.
PellixImageView::PellixImageView(const Rect& frame, ImagePtr image, const Look& look)
    : ImageView(frame),
      PictureLoading(static_cast<View&>(*this)),
      originalImage_(std::move(image)),
      look_(look) {
    // The spinner is made here too, so every portrait shows its loads; clipping stays off, or the
    // shadow would be cut away.
    addSpinner();
    draw();
}

void PellixImageView::draw() {
    const double w = frame().width();
    const double h = frame().height();
    const double p = look_.pathWidth;
    const PathShape shape = look_.pathType == kRectangle ? PathShape::Rectangle : PathShape::Ellipse;

    GraphicsContext context({w, h}, false, 0);
    context.clipTo(shape, Rect(0, 0, w, h));
    if (originalImage_) {
        context.drawImage(*originalImage_, Rect(p, p, w - 2 * p, h - 2 * p));
    }
    // A stroke straddles its rectangle's edge, hence the half points. With a `pathWidth` of 3 this
    // line covers 2 to 3 points from the edge, the next one 0 to 1, and the ring, centred at 1.5
    // and 1 wide, fills 1 to 2. The ring has a width only when `pathWidth` is above 2.
    context.stroke(shape, Rect(p - 0.5, p - 0.5, w - 2 * p + 1, h - 2 * p + 1), look_.borderColor, 1);
    context.stroke(shape, Rect(0.5, 0.5, w - 1, h - 1), look_.borderColor, 1);
    context.stroke(shape, Rect(p / 2, p / 2, w - p, h - p), look_.pathColor, p - 2);
    setImage(context.makeImage());

    setShadow({.color = platform::Color::black(), .offset = {0.3, 1}, .opacity = 0.5, .radius = 3});
}

void PellixImageView::setLocalImage(const std::string& name) {
    startSpinner();
    // Drawn within the ring (see `draw`): a huge file is kept at the pixels it is drawn at there.
    originalImage_ = platform::shrinkPictureShowing(platform::Image::named(name), *this, *pointsForPicture());
    setImage(originalImage_);
    stopSpinner();
}

void PellixImageView::layoutSubviews() {
    centreSpinner();
    // The new size reaches the picture later, in a posted fit, and only when a network picture is
    // shown.
    scheduleFit();
}

std::optional<platform::Size> PellixImageView::pointsForPicture() const {
    const double inset = 2 * look_.pathWidth;  // `draw` scales the picture into the frame, within the ring
    return platform::Size{frame().width() - inset, frame().height() - inset};
}

std::optional<platform::Size> PellixImageView::pointsShowing(const ImagePtr& picture) const {
    // Compared by pointer: once `setLocalImage` has put in another picture, the loader gets none
    // and forgets its own.
    return originalImage_ == picture ? pointsForPicture() : std::nullopt;
}

void PellixImageView::takePicture(const ImagePtr& picture) {
    originalImage_ = picture;
    setImage(picture);
    draw();
}

void PellixImageView::setNetworkImage(const std::string& url, bool animated, bool saveToLocal) {
    // `shared_from_this` needs the view to be owned by a `shared_ptr`, so a load cannot start in
    // the constructor.
    startLoad(shared_from_this(), {.text = url, .animated = animated, .saveToLocal = saveToLocal},
              [this](const ImagePtr& picture) { takePicture(picture); }, {});
}

void PellixImageView::setNetworkImage(const std::string& url, platform::Size dimension, bool animated,
                                      bool saveToLocal) {
    startLoad(shared_from_this(),
              {.text = url,
               .dimension = dimension,
               .animated = animated,
               .saveToLocal = saveToLocal,
               .cacheFirst = true},
              [this](const ImagePtr& picture) { takePicture(picture); }, {});
}

}  // namespace vorn
