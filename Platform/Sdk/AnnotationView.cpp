/*
 * Gives annotations a tappable view on the map, sized by its picture or, for a pin, by a fixed
 * size. A tap does not change the view itself: it climbs the superview chain to the enclosing map
 * and asks that map to select the annotation.
 */
#include "Platform/Sdk/AnnotationView.h"

#include "Platform/Sdk/MapView.h"
#include "Platform/UI/GestureRecognizer.h"

namespace vorn::platform {

AnnotationView::AnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier)
    : annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {
    addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) {
        // Both are looked up at the tap, so a view outside a map, or one whose annotation was set
        // to null, ignores it.
        if (MapView* map = mapView(); map != nullptr && annotation_) {
            map->selectAnnotation(annotation_, true);
        }
    }));
}

std::string AnnotationView::displayedText() const {
    return annotation_ ? annotation_->title() : std::string();
}

std::string AnnotationView::pictureName() const {
    return image_ ? image_->name() : std::string();
}

void AnnotationView::setImage(ImagePtr image) {
    image_ = std::move(image);
    // A null image shrinks the view to zero size.
    const Size size = image_ ? image_->size() : Size{};
    setBounds({0, 0, size.width, size.height});
}

MapView* AnnotationView::mapView() const {
    for (View* above = superview(); above != nullptr; above = above->superview()) {
        if (auto* map = dynamic_cast<MapView*>(above)) {
            return map;
        }
    }
    return nullptr;
}

PinAnnotationView::PinAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
    setBounds({0, 0, kPinSize.width, kPinSize.height});
    // Half of 32 gives an offset of -16, so the pin's bottom edge rests on the coordinate's point.
    setCenterOffset({0, -kPinSize.height / 2});
}

std::string PinAnnotationView::pictureName() const {
    switch (pinColor_) {
        case PinColor::Green:
            return "pin green";
        case PinColor::Purple:
            return "pin purple";
        case PinColor::Red:
            break;
    }
    return "pin red";
}

}  // namespace vorn::platform
