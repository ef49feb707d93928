// The map SDK's map view, headless: the region it shows, its annotations with their views standing on
// their coordinates, its overlays, the selected annotation, and the delegate told of each change.
//
// A region set without animation changes at once (the delegate hears "will" and "did" before the call
// returns); an animated one ends kAnimationSeconds later on the main run loop. Annotation views are
// asked of the delegate and fall back to a red pin; views of removed annotations go to a reuse pool.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Clock.h"
#include "Platform/Sdk/AnnotationView.h"
#include "Platform/Sdk/MapRegion.h"
#include "Platform/Sdk/OverlayView.h"

namespace vorn::platform {

class MapView;

// Every operation is optional.
class MapViewDelegate {
  public:
    virtual ~MapViewDelegate() = default;
    // None: the map shows a red pin.
    virtual std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView& /*mapView*/, const std::shared_ptr<MapAnnotation>& /*annotation*/) {
        return nullptr;
    }
    // None: the overlay is not drawn.
    virtual std::shared_ptr<OverlayView> viewForOverlay(MapView& /*mapView*/,
                                                        const std::shared_ptr<MapOverlay>& /*overlay*/) {
        return nullptr;
    }
    virtual void didAddAnnotationViews(MapView& /*mapView*/, const std::vector<AnnotationView*>& /*views*/) {}
    virtual void didSelectAnnotationView(MapView& /*mapView*/, AnnotationView& /*view*/) {}
    virtual void didDeselectAnnotationView(MapView& /*mapView*/, AnnotationView& /*view*/) {}
    virtual void regionWillChange(MapView& /*mapView*/, bool /*animated*/) {}
    virtual void regionDidChange(MapView& /*mapView*/, bool /*animated*/) {}
};

class MapView final : public View {
  public:
    static constexpr Duration kAnimationSeconds{0.3};

    explicit MapView(const Rect& frame = {});
    ~MapView() override;

    std::string_view kind() const override { return "MapView"; }
    // "centre LAT,LNG span LAT×LNG".
    std::string displayedText() const override;

    // Not retained.
    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }
    MapViewDelegate* delegate() const { return delegate_; }

    const CoordinateRegion& region() const { return region_; }
    void setRegion(const CoordinateRegion& region, bool animated);
    Coordinate centerCoordinate() const { return region_.center; }
    // Keeps the span.
    void setCenterCoordinate(const Coordinate& center, bool animated);
    // Region changes that have ended since the view was made.
    int completedRegionChanges() const { return completedChanges_; }

    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows) { showsUserLocation_ = shows; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    // The screen showing the map tells it when it comes into view and when it leaves.
    void viewWillAppear() { appeared_ = true; }
    void viewWillDisappear() { appeared_ = false; }
    bool isAppeared() const { return appeared_; }

    void addAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations);
    const std::vector<std::shared_ptr<MapAnnotation>>& annotations() const { return annotations_; }
    AnnotationView* viewForAnnotation(const MapAnnotation& annotation) const;
    // A view of a removed annotation made under the identifier, taken out of the pool.
    std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& identifier);

    // Selects an annotation that has an enabled view (deselecting the one selected before) and tells
    // the delegate; otherwise does nothing.
    void selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated);
    std::vector<std::shared_ptr<MapAnnotation>> selectedAnnotations() const;

    void addOverlay(const std::shared_ptr<MapOverlay>& overlay);
    void removeOverlays(const std::vector<std::shared_ptr<MapOverlay>>& overlays);
    const std::vector<std::shared_ptr<MapOverlay>>& overlays() const { return overlays_; }
    OverlayView* viewForOverlay(const MapOverlay& overlay) const;

    // Where a coordinate stands in this view's bounds for the region shown now.
    Point convertCoordinate(const Coordinate& coordinate) const;

    void layoutSubviews() override;

  private:
    void beginRegionChange(const CoordinateRegion& region, bool animated);
    void endRegionChange(bool animated);
    void placeAnnotationView(AnnotationView& view) const;
    void placeViews();
    std::shared_ptr<AnnotationView> makeAnnotationView(const std::shared_ptr<MapAnnotation>& annotation);

    MapViewDelegate* delegate_ = nullptr;
    CoordinateRegion region_;
    bool changing_ = false;
    int completedChanges_ = 0;
    bool showsUserLocation_ = false;
    bool scrollEnabled_ = true;
    bool appeared_ = false;
    std::vector<std::shared_ptr<MapAnnotation>> annotations_;
    std::map<const MapAnnotation*, std::shared_ptr<AnnotationView>> annotationViews_;
    std::multimap<std::string, std::shared_ptr<AnnotationView>> reusePool_;
    std::shared_ptr<MapAnnotation> selected_;
    std::vector<std::shared_ptr<MapOverlay>> overlays_;
    std::map<const MapOverlay*, std::shared_ptr<OverlayView>> overlayViews_;
};

}  // namespace vorn::platform
