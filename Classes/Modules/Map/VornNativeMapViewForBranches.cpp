/*
 * Turns a list of records into map pins and keeps one bubble open at the selected pin. reloadMap
 * creates the map on its first call, rebuilds the pins and, after a delay, moves to the user's
 * position and selects the nearest branch, or fits all pins when there is no position. A selection
 * adds a second annotation at the pin's coordinate, and viewForAnnotation builds the bubble as the
 * view of that annotation. The steps after reloadMap use the map unchecked, so it has to run
 * first.
 */
#include "Classes/Modules/Map/VornNativeMapViewForBranches.h"

#include <algorithm>
#include <optional>

#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Screens/CoordinateText.h"
#include "Classes/Widgets/AnimationUtility.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn {
namespace {

using platform::Duration;

// A record with this id gets the picture below instead of a red pin and cannot be selected.
constexpr const char* kUserPinId = "mylocation";
constexpr const char* kUserPinPicture = "mapapi.bundle/images/icon_nav_start@2x.png";
constexpr std::string_view kSelect = "selectAfterRefresh";
constexpr std::string_view kSelectNearest = "selectNearest";

// Serves only to compare distances, so the root is left out: differences of 3 and 4 degrees give
// 25.
double squaredDistance(const platform::Coordinate& a, const platform::Coordinate& b) {
    const double latitude = a.latitude - b.latitude;
    const double longitude = a.longitude - b.longitude;
    return latitude * latitude + longitude * longitude;
}

}  // namespace

// The delayed lambdas and the map's delegate hold raw pointers to this view.
VornNativeMapViewForBranches::~VornNativeMapViewForBranches() {
    platform::RunLoop::main().cancelPerforms(this);
    if (routeMapView_) {
        routeMapView_->setDelegate(nullptr);
    }
}

void VornNativeMapViewForBranches::reloadMap() {
    // The map and its first region are set up once; later calls only exchange the pins and keep
    // the region until the delayed step moves it.
    if (!routeMapView_) {
        routeMapView_ = std::make_shared<platform::MapView>(bounds());
        routeMapView_->setDelegate(this);
        routeMapView_->setShowsUserLocation(false);
        addSubview(routeMapView_);
        if (const auto here = VornLocationManager::sharedManager().getMyLocation()) {
            routeMapView_->setRegion({here->coordinate, {kFirstSpanDegrees, kFirstSpanDegrees}}, false);
        }
    }
    // A selection pending from an earlier list belongs to pins that are gone.
    platform::RunLoop::main().cancelPerforms(this);
    refresh();
    if (!annotationsArray_.empty()) {
        platform::RunLoop::main().performAfter(this, std::string(kSelect), Duration(kSelectDelay),
                                               [this] { selectAfterRefresh(); });
    }
}

// Takes away the old pins and the bubble's annotation, then adds one pin for each record that is
// an object. A data source that is not an array leaves the map without pins.
void VornNativeMapViewForBranches::refresh() {
    for (const auto& pin : annotationsArray_) {
        routeMapView_->removeAnnotation(pin);
    }
    if (calloutMapAnnotation_) {
        routeMapView_->removeAnnotation(calloutMapAnnotation_);
    }
    annotationsArray_.clear();
    // didSelectAnnotationView returns early when the bubble's annotation already stands at the
    // selected coordinate, so a leftover one would keep the bubble from opening for a new pin
    // there.
    calloutMapAnnotation_.reset();
    if (!dataSource_.is_array()) {
        return;
    }
    for (std::size_t i = 0; i < dataSource_.size(); ++i) {
        const platform::Dictionary& record = dataSource_[i];
        if (!record.is_object()) {
            continue;
        }
        // The pin carries the record's position in the data source, which can differ from its
        // place in annotationsArray_. If the second of three records is skipped, the pins at
        // places 0 and 1 carry the indexes 0 and 2. Whether it is the user's pin depends on the
        // key being present, not on its value.
        auto pin = std::make_shared<VornAnnotation>(
            platform::Coordinate{coordinateValue(record, "latitude"), coordinateValue(record, "longitude")},
            platform::stringForKey(record, "address"), platform::stringForKey(record, "branchName"),
            static_cast<std::int64_t>(i), platform::stringForKey(record, "id"),
            platform::hasKey(record, "isUserLocation"));
        routeMapView_->addAnnotation(pin);
        annotationsArray_.push_back(std::move(pin));
    }
}

// Returns a place in annotationsArray_, not a record index. On equal distances the later pin wins:
// 4, 1, 1 gives 2. Without a branch pin the result is 0.
std::int32_t VornNativeMapViewForBranches::nearestBranchTo(const platform::Coordinate& point) const {
    // The search starts from the first branch pin, so a branch further away than the point 0, 0 can
    // still be the nearest.
    std::optional<double> best;
    std::int32_t nearest = 0;
    for (std::size_t i = 0; i < annotationsArray_.size(); ++i) {
        const VornAnnotation& pin = *annotationsArray_[i];
        // The user's own pin would otherwise tend to win, being at or near the point itself.
        if (pin.isUserLocation()) {
            continue;
        }
        const double distance = squaredDistance(point, pin.coordinate());
        if (!best || distance <= *best) {
            best = distance;
            nearest = static_cast<std::int32_t>(i);
        }
    }
    return nearest;
}

// Works in two stages: an animated move to the user's surroundings, then the selection after a
// further delay. reloadMap cancels both, since it drops everything pending for this view.
void VornNativeMapViewForBranches::selectAfterRefresh() {
    const auto here = VornLocationManager::sharedManager().getMyLocation();
    if (!here) {
        fitAllPins();
        return;
    }
    nearestLocationIndex_ = nearestBranchTo(here->coordinate);
    routeMapView_->setRegion({here->coordinate, {kNearbySpanDegrees, kNearbySpanDegrees}}, true);
    platform::RunLoop::main().performAfter(
        this, std::string(kSelectNearest), Duration(kSelectNearestDelay), [this] {
            // The index is read when the step fires, and the bounds check covers a list without
            // pins, where 0 is out of range.
            const auto index = static_cast<std::size_t>(nearestLocationIndex_);
            if (index < annotationsArray_.size()) {
                routeMapView_->selectAnnotation(annotationsArray_[index], false);
            }
        });
}

// Centres on the middle of the extremes with twice their distance as span. Latitudes 30 and 32
// with longitudes 120 and 121 give the centre 31, 120.5 and a span of 4 by 2.
void VornNativeMapViewForBranches::fitAllPins() {
    // std::ranges::minmax must not be given an empty range.
    if (annotationsArray_.empty()) {
        return;  // nothing to fit
    }
    const auto [southmost, northmost] = std::ranges::minmax(
        annotationsArray_, {}, [](const auto& pin) { return pin->coordinate().latitude; });
    const auto [westmost, eastmost] = std::ranges::minmax(
        annotationsArray_, {}, [](const auto& pin) { return pin->coordinate().longitude; });
    const double south = southmost->coordinate().latitude;
    const double north = northmost->coordinate().latitude;
    const double west = westmost->coordinate().longitude;
    const double east = eastmost->coordinate().longitude;
    routeMapView_->setRegion(
        {{(south + north) / 2, (west + east) / 2}, {(north - south) * 2, (east - west) * 2}}, true);
}

std::shared_ptr<platform::AnnotationView> VornNativeMapViewForBranches::viewForAnnotation(
    platform::MapView& /*mapView*/, const std::shared_ptr<platform::MapAnnotation>& annotation) {
    if (const auto place = std::dynamic_pointer_cast<VornAnnotation>(annotation)) {
        if (place->annotationId() == kUserPinId) {
            auto view = std::make_shared<platform::AnnotationView>(annotation, "");
            view->setImage(platform::Image::named(kUserPinPicture));
            view->setEnabled(false);
            return view;
        }
        auto pin = std::make_shared<platform::PinAnnotationView>(annotation, "");
        pin->setPinColor(platform::PinColor::Red);
        pin->setAnimatesDrop(false);
        pin->setEnabled(true);
        pin->setCanShowCallout(false);
        return pin;
    }
    // The bubble gets its index and data before it is shown, and the position is reset last, when
    // the bubble is already in place. Its taps come back through didSelect.
    if (const auto callout = std::dynamic_pointer_cast<CalloutMapAnnotation>(annotation)) {
        auto view = std::make_shared<CallOutAnnotationView>(annotation);
        auto bubble = std::make_shared<VornBubbleAnnotationForNavigationView>();
        bubble->setDelegate(this);
        bubble->setIndex(static_cast<std::uint64_t>(callout->index()));
        bubble->setDataInfo(callout->dataInfo());
        bubble->setShowsLeftButton(true);
        bubble->showFromRect({}, static_cast<int>(BubbleForm::kAddress));
        AnimationUtility::bubbleAnimation(bubble, true);
        view->contentView()->addSubview(bubble);
        view->setPopView(bubble);
        view->resetPosition();
        return view;
    }
    return selectedAV_.lock();
}

// Replaces the bubble's annotation with one for the new pin and recentres the map. Annotations of
// another class are ignored.
void VornNativeMapViewForBranches::didSelectAnnotationView(platform::MapView& mapView,
                                                           platform::AnnotationView& view) {
    const auto place = std::dynamic_pointer_cast<VornAnnotation>(view.annotation());
    if (!place) {
        return;
    }
    selectedAV_ = std::static_pointer_cast<platform::AnnotationView>(view.shared_from_this());
    const platform::Coordinate at = place->coordinate();
    // The bubble is already open at this place, so it is neither rebuilt nor the map moved.
    if (calloutMapAnnotation_ && calloutMapAnnotation_->coordinate() == at) {
        return;
    }
    if (calloutMapAnnotation_) {
        mapView.removeAnnotation(calloutMapAnnotation_);
    }
    // The bubble shows the address-only form, which therefore carries the branch's name.
    calloutMapAnnotation_ = std::make_shared<CalloutMapAnnotation>(
        at.latitude, at.longitude,
        platform::Dictionary{{"name", place->title()}, {"address", place->subtitle()}});
    // Passes the record's position on to the bubble, which the delegate receives with the tap.
    calloutMapAnnotation_->setIndex(place->index());
    calloutMapAnnotation_->setIsCustomPoint(true);
    mapView.addAnnotation(calloutMapAnnotation_);
    mapView.setCenterCoordinate(at, true);
}

// Leaves the bubble open; it goes with the next selection at another coordinate or the next
// refresh.
void VornNativeMapViewForBranches::didDeselectAnnotationView(platform::MapView& /*mapView*/,
                                                             platform::AnnotationView& view) {
    view.setEnabled(true);
}

// Hands the tap on unchanged; without a delegate it has no effect.
void VornNativeMapViewForBranches::didSelect(VornBubbleAnnotationForNavigationView& bubble,
                                             const BubbleIndexPath& indexPath) {
    if (delegate_ != nullptr) {
        delegate_->didSelect(bubble, indexPath);
    }
}

}  // namespace vorn
