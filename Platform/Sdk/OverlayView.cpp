/*
 * Sets up a polyline's view to take no user interaction and describes it by its number of points.
 */
#include "Platform/Sdk/OverlayView.h"

namespace vorn::platform {

// The base is initialised first, so it copies the pointer before the member takes it over.
PolylineView::PolylineView(std::shared_ptr<Polyline> polyline)
    : OverlayView(polyline), polyline_(std::move(polyline)) {
    setUserInteractionEnabled(false);
}

std::string PolylineView::displayedText() const {
    return "line of " + std::to_string(polyline_->points().size()) + " points";
}

}  // namespace vorn::platform
