/*
 * Keeps the map's region, its annotation and overlay views and its one selection in step, and
 * tells the delegate of each step. A region change runs from beginRegionChange to endRegionChange,
 * at once or through a delayed call on the main run loop, and the views are placed between the
 * two. Annotations and overlays each sit in an ordered list, with their views in a map keyed by
 * the object's address. Views come from the delegate first; those of removed annotations may be
 * pooled and dequeued again.
 */
#include "Platform/Sdk/MapView.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::platform {
namespace {

// Names the delayed end of an animated change; scheduling and cancelling must use the same name,
// or a superseded change would end a second time.
constexpr std::string_view kRegionChange = "MapView.regionChange";

// Six decimals always, so 39.9 reads "39.900000" and the displayed text keeps one shape.
std::string degrees(double value) {
    return format("%.6f", value);
}

}  // namespace

MapView::MapView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
}

// The delayed end of an animated change captures this view by raw pointer, so it must not outlive
// the view.
MapView::~MapView() {
    RunLoop::main().cancelPerforms(this);
}

std::string MapView::displayedText() const {
    return "centre " + degrees(region_.center.latitude) + "," + degrees(region_.center.longitude) + " span " +
           degrees(region_.span.latitudeDelta) + "×" + degrees(region_.span.longitudeDelta);
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    beginRegionChange(region, animated);
}

void MapView::setCenterCoordinate(const Coordinate& center, bool animated) {
    beginRegionChange({center, region_.span}, animated);
}

// The new region is in force before the animation time runs out, so region() and convertCoordinate
// answer for the target at once; animation only delays the "did" call. Setting A animated and then
// B animated 0.1 s later gives will A, did A, will B, and did B 0.3 s after B was set, with two
// completed changes.
void MapView::beginRegionChange(const CoordinateRegion& region, bool animated) {
    if (changing_) {  // an animated change still running ends where it was going
        RunLoop::main().cancelPerforms(this, kRegionChange);
        endRegionChange(true);
    }
    changing_ = true;
    if (delegate_ != nullptr) {
        delegate_->regionWillChange(*this, animated);
    }
    // Set after the "will" call, so the delegate can still read the old region there, and before
    // the views are placed, since their points are worked out from it.
    region_ = region;
    placeViews();
    if (!animated) {
        endRegionChange(false);
        return;
    }
    RunLoop::main().performAfter(this, std::string(kRegionChange), kAnimationSeconds,
                                 [this] { endRegionChange(true); });
}

// The flag is cleared before the delegate is told, so a region set from within regionDidChange
// starts a new change instead of ending this one again.
void MapView::endRegionChange(bool animated) {
    changing_ = false;
    ++completedChanges_;
    if (delegate_ != nullptr) {
        delegate_->regionDidChange(*this, animated);
    }
}

// The result depends on the view's size as well as the region, which is why layout places the
// views again.
Point MapView::convertCoordinate(const Coordinate& coordinate) const {
    return pointOfCoordinate(coordinate, region_, bounds().size);
}

void MapView::placeAnnotationView(AnnotationView& view) const {
    if (!view.annotation()) {
        return;
    }
    const Point point = convertCoordinate(view.annotation()->coordinate());
    // The offset moves the view's centre away from the coordinate's point: a point at (100, 200)
    // with an offset of (0, -16) puts the centre at (100, 184).
    view.setCenter({point.x + view.centerOffset().x, point.y + view.centerOffset().y});
}

// Annotation views move to their new points, while an overlay's view covers the whole map whatever
// the region.
void MapView::placeViews() {
    for (const auto& [annotation, view] : annotationViews_) {
        placeAnnotationView(*view);
    }
    for (const auto& [overlay, view] : overlayViews_) {
        view->setFrame(bounds());
    }
}

void MapView::layoutSubviews() {
    placeViews();
}

std::shared_ptr<AnnotationView> MapView::makeAnnotationView(
    const std::shared_ptr<MapAnnotation>& annotation) {
    std::shared_ptr<AnnotationView> view =
        delegate_ ? delegate_->viewForAnnotation(*this, annotation) : nullptr;
    if (!view) {
        // The fallback pin has an empty reuse identifier, so it is dropped on removal rather than
        // pooled.
        view = std::make_shared<PinAnnotationView>(annotation, "");
    }
    // A view the delegate took from the pool may still carry its former annotation; it must have
    // the new one before it is placed.
    view->setAnnotation(annotation);
    view->setSelected(false);
    return view;
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    addAnnotations({annotation});
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations) {
    std::vector<AnnotationView*> added;
    for (const auto& annotation : annotations) {
        // Each view is recorded before the next entry is checked, so repeats within one call are
        // skipped too: {A, A, null} adds one view.
        if (!annotation || annotationViews_.contains(annotation.get())) {
            continue;
        }
        annotations_.push_back(annotation);
        auto view = makeAnnotationView(annotation);
        addSubview(view);
        placeAnnotationView(*view);
        annotationViews_[annotation.get()] = view;
        added.push_back(view.get());
    }
    // The delegate hears once for the whole batch, when every view is already in place and can be
    // looked up.
    if (!added.empty() && delegate_ != nullptr) {
        delegate_->didAddAnnotationViews(*this, added);
    }
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    removeAnnotations({annotation});
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations) {
    // The list may be this map's own list: work on a copy.
    for (const auto& annotation : std::vector(annotations)) {
        const auto found = annotationViews_.find(annotation.get());
        if (found == annotationViews_.end()) {
            continue;
        }
        // This copy keeps the view alive once its map entry is gone, until it is out of the view
        // tree and perhaps in the pool.
        const std::shared_ptr<AnnotationView> view = found->second;
        annotationViews_.erase(found);
        std::erase(annotations_, annotation);
        // Removal clears the selection without a didDeselectAnnotationView call.
        if (selected_ == annotation) {
            selected_.reset();
        }
        view->setSelected(false);
        view->removeFromSuperview();
        // Only a view with an identifier could be asked for again, so others are let go here.
        if (!view->reuseIdentifier().empty()) {
            reusePool_.emplace(view->reuseIdentifier(), view);
        }
    }
}

AnnotationView* MapView::viewForAnnotation(const MapAnnotation& annotation) const {
    const auto found = annotationViews_.find(&annotation);
    return found == annotationViews_.end() ? nullptr : found->second.get();
}

// The view leaves the pool as it is handed over, so it cannot serve two annotations at once. An
// unknown identifier gives null, and the caller then makes a new view.
std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(const std::string& identifier) {
    const auto found = reusePool_.find(identifier);
    if (found == reusePool_.end()) {
        return nullptr;
    }
    auto view = found->second;
    reusePool_.erase(found);
    return view;
}

// An annotation already selected is left alone and not announced again. When another one was
// selected, the delegate hears its deselection before the new selection.
void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool /*animated*/) {
    AnnotationView* view = annotation ? viewForAnnotation(*annotation) : nullptr;
    if (view == nullptr || !view->isEnabled() || selected_ == annotation) {
        return;
    }
    if (const std::shared_ptr<MapAnnotation> previous = selected_) {  // a copy: deselecting resets it
        deselectAnnotation(previous, false);
    }
    selected_ = annotation;
    view->setSelected(true);
    if (delegate_ != nullptr) {
        delegate_->didSelectAnnotationView(*this, *view);
    }
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool /*animated*/) {
    if (!annotation || selected_ != annotation) {
        return;
    }
    // Cleared before the delegate is told, so selectedAnnotations() is already empty during that
    // call.
    selected_.reset();
    if (AnnotationView* view = viewForAnnotation(*annotation)) {
        view->setSelected(false);
        if (delegate_ != nullptr) {
            delegate_->didDeselectAnnotationView(*this, *view);
        }
    }
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::selectedAnnotations() const {
    if (!selected_) {
        return {};
    }
    return {selected_};
}

void MapView::addOverlay(const std::shared_ptr<MapOverlay>& overlay) {
    if (!overlay || std::ranges::find(overlays_, overlay) != overlays_.end()) {
        return;
    }
    // The overlay is listed even when the delegate gives no view; it then counts in overlays() but
    // is not drawn.
    overlays_.push_back(overlay);
    std::shared_ptr<OverlayView> view = delegate_ ? delegate_->viewForOverlay(*this, overlay) : nullptr;
    if (!view) {
        return;
    }
    // Overlays lie under every annotation view, in the order they were added.
    insertSubview(view, overlayViews_.size());
    view->setFrame(bounds());
    overlayViews_[overlay.get()] = view;
}

void MapView::removeOverlays(const std::vector<std::shared_ptr<MapOverlay>>& overlays) {
    // A copy, since the caller may pass overlays() itself, which shrinks as the loop erases.
    for (const auto& overlay : std::vector(overlays)) {
        if (const auto found = overlayViews_.find(overlay.get()); found != overlayViews_.end()) {
            found->second->removeFromSuperview();
            overlayViews_.erase(found);
        }
        std::erase(overlays_, overlay);
    }
}

OverlayView* MapView::viewForOverlay(const MapOverlay& overlay) const {
    const auto found = overlayViews_.find(&overlay);
    return found == overlayViews_.end() ? nullptr : found->second.get();
}

}  // namespace vorn::platform
