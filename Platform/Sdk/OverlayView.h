// The views the map SDK's map view draws for its overlays; a polyline's view strokes its line.
#pragma once

#include <memory>

#include "Platform/Sdk/MapAnnotation.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

// Ties a view to its overlay and shares ownership of it, so the overlay lives at least as long as
// the view, even after the map drops it.
class OverlayView : public View {
  public:
    explicit OverlayView(std::shared_ptr<MapOverlay> overlay) : overlay_(std::move(overlay)) {}
    std::string_view kind() const override { return "OverlayView"; }
    const std::shared_ptr<MapOverlay>& overlay() const { return overlay_; }

  private:
    std::shared_ptr<MapOverlay> overlay_;
};

class PolylineView final : public OverlayView {
  public:
    // The polyline must not be null: polyline() and displayedText() dereference it unchecked.
    explicit PolylineView(std::shared_ptr<Polyline> polyline);

    std::string_view kind() const override { return "PolylineView"; }
    // "line of N points".
    std::string displayedText() const override;

    const Polyline& polyline() const { return *polyline_; }
    const Color& fillColor() const { return fillColor_; }
    void setFillColor(const Color& color) { fillColor_ = color; }
    const Color& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Color& color) { strokeColor_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }

  private:
    // The same object the base holds as a MapOverlay, kept here under its own type so its points
    // can be read without a cast.
    std::shared_ptr<Polyline> polyline_;
    // A view left unstyled has no fill and a black line of width 1.
    Color fillColor_ = Color::clear();
    Color strokeColor_ = Color::black();
    double lineWidth_ = 1;
};

}  // namespace vorn::platform
