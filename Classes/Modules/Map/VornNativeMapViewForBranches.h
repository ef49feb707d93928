// An embeddable view that shows branch records as pins on a map, selects the branch nearest to the user
// and opens a callout bubble over the selected pin; a tap on the bubble goes to the view's delegate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Modules/Map/CallOutAnnotationView.h"
#include "Classes/Modules/Map/MapAnnotations.h"
#include "Classes/Modules/Map/VornBubbleAnnotationForNavigationView.h"
#include "Platform/Sdk/MapView.h"

namespace vorn {

class VornNativeMapViewForBranchesDelegate {
  public:
    virtual ~VornNativeMapViewForBranchesDelegate() = default;
    // The bubble over the pin of the branch at `indexPath.section` was tapped.
    virtual void didSelect(VornBubbleAnnotationForNavigationView& bubble,
                           const BubbleIndexPath& indexPath) = 0;
};

class VornNativeMapViewForBranches final : public platform::View,
                                           public platform::MapViewDelegate,
                                           public VornBubbleAnnotationForNavigationViewDelegate {
  public:
    static constexpr double kSelectDelay = 0.5;
    static constexpr double kSelectNearestDelay = 0.6;
    static constexpr double kFirstSpanDegrees = 50;
    static constexpr double kNearbySpanDegrees = 0.25;

    using View::View;
    ~VornNativeMapViewForBranches() override;

    std::string_view kind() const override { return "VornNativeMapViewForBranches"; }

    // The branch records: "branchName", "address", "latitude", "longitude", "isUserLocation", "id".
    void setDataSource(platform::Dictionary records) { dataSource_ = std::move(records); }
    // Not retained.
    void setDelegate(VornNativeMapViewForBranchesDelegate* delegate) { delegate_ = delegate; }
    // Builds the map when needed and shows the records as pins; half a second later selects one.
    void reloadMap();

    const std::shared_ptr<platform::MapView>& routeMapView() const { return routeMapView_; }
    const std::vector<std::shared_ptr<VornAnnotation>>& annotations() const { return annotationsArray_; }
    const std::shared_ptr<CalloutMapAnnotation>& calloutMapAnnotation() const {
        return calloutMapAnnotation_;
    }
    std::int32_t nearestLocationIndex() const { return nearestLocationIndex_; }

    std::shared_ptr<platform::AnnotationView> viewForAnnotation(
        platform::MapView& mapView, const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    void didSelectAnnotationView(platform::MapView& mapView, platform::AnnotationView& view) override;
    void didDeselectAnnotationView(platform::MapView& mapView, platform::AnnotationView& view) override;
    void didSelect(VornBubbleAnnotationForNavigationView& bubble, const BubbleIndexPath& indexPath) override;

  private:
    void refresh();
    void selectAfterRefresh();
    // The position in `annotationsArray_` of the branch pin nearest to the point (plane distance in
    // degrees; of two equally near, the later); 0 without branch pins.
    std::int32_t nearestBranchTo(const platform::Coordinate& point) const;
    void fitAllPins();

    platform::Dictionary dataSource_ = platform::Dictionary::array();
    VornNativeMapViewForBranchesDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::MapView> routeMapView_;
    std::vector<std::shared_ptr<VornAnnotation>> annotationsArray_;
    std::shared_ptr<CalloutMapAnnotation> calloutMapAnnotation_;
    std::weak_ptr<platform::AnnotationView> selectedAV_;
    std::int32_t nearestLocationIndex_ = 0;
};

}  // namespace vorn
