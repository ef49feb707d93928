/*
 * Builds a clear, empty anchor view and later fits it to the bubble it is given. setPopView only
 * stores the bubble, so the caller adds it to the content view and sizes it before calling
 * resetPosition.
 */
#include "Classes/Modules/Map/CallOutAnnotationView.h"

#include "Platform/Sdk/MapView.h"

namespace vorn {

CallOutAnnotationView::CallOutAnnotationView(std::shared_ptr<platform::MapAnnotation> annotation)
    : AnnotationView(std::move(annotation), ""),
      contentView_(std::make_shared<platform::View>(platform::Rect{
          0, kContentTop, kInitialSize.width - kContentInset, kInitialSize.height - kContentInset})) {
    setBackgroundColor(platform::Color::clear());
    setCanShowCallout(false);
    setCenterOffset({0, -kHeightAboveCoordinate});
    setFrame({{0, 0}, kInitialSize});
    platform::LayerShadow shadow;
    shadow.opacity = 1;
    shadow.offset = {0, 0};
    setShadow(shadow);
    addSubview(contentView_);
}

void CallOutAnnotationView::resetPosition() {
    if (!popView_) {
        return;
    }
    const platform::Size size = popView_->bounds().size;
    const platform::Point origin = frame().origin;
    setFrame({origin, size});
    contentView_->setFrame({{0, 0}, size});
    // A 200 by 90 bubble gets its centre at (100, 50), so it spans 5 to 95 in a view 90 high.
    popView_->setCenter({size.width / 2, size.height / 2 + kContentTop});
    if (platform::MapView* map = mapView()) {
        map->layoutSubviews();  // the map keeps the view on its coordinate
    }
}

}  // namespace vorn
