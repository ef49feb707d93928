// The driving route from the user's position to one branch: a start pin, the route as a blue line and
// an end pin whose bubble carries the branch's address. A tap on the bubble hands the trip to an outside
// map application: the map service's own (after a choice) when installed, else the system's.
#pragma once

#include <memory>

#include "Classes/Modules/Map/MapAnnotations.h"
#include "Classes/Modules/Map/NavigatingItem.h"
#include "Classes/Modules/Map/VornBubbleAnnotationForNavigationView.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/Sdk/MapView.h"
#include "Platform/Sdk/RouteSearch.h"
#include "Platform/UI/ActionSheet.h"

namespace vorn {

class VornNativeMapNavigationViewController final : public VornPageViewController,
                                                    public RouteEndsReceiver,
                                                    public platform::MapViewDelegate,
                                                    public platform::RouteSearchDelegate,
                                                    public VornBubbleAnnotationForNavigationViewDelegate,
                                                    public platform::ActionSheetDelegate {
  public:
    static constexpr const char* kBaiduMapScheme = "baidumap://";
    // The bubble's tag, by which a person at the console finds it.
    static constexpr int kBubbleTag = 661;
    static constexpr double kShowBubbleDelay = 0.25;
    static constexpr double kErrorTextDelay = 0.5;
    static constexpr double kSelectEndDelay = 1.5;

    ~VornNativeMapNavigationViewController() override;

    // --- Inputs ------------------------------------------------------------------------------------------
    // The start is taken as given but replaced when the view loads: the route starts at the stored
    // position of the map service.
    void setStartLatitude(double latitude) override { startLatitude_ = latitude; }
    void setStartLongitude(double longitude) override { startLongitude_ = longitude; }
    void setEndLatitude(double latitude) override { endLatitude_ = latitude; }
    void setEndLongitude(double longitude) override { endLongitude_ = longitude; }
    void setDataInfo(const platform::Dictionary& record) override { dataInfo_ = record; }

    // --- Steps -------------------------------------------------------------------------------------------
    void doSearchRoute();
    // Fits the map to the route's two ends, then selects the end pin 1.5 s later.
    void selectRegion();
    void showBubble(bool show);
    void changeBubblePosition();
    void openBaiDuMap();
    void openAppleMap();

    // --- What tests and the opener read ----------------------------------------------------------------
    double startLatitude() const { return startLatitude_; }
    double startLongitude() const { return startLongitude_; }
    const std::shared_ptr<platform::MapView>& routeMapView() const { return routeMapView_; }
    const std::shared_ptr<VornBubbleAnnotationForNavigationView>& bubbleAnnotationView() const {
        return bubbleAnnotationView_;
    }
    const std::shared_ptr<RouteAnnotation2>& endAnnotation() const { return endAnnotation_; }
    const std::shared_ptr<platform::Button>& keepOutBtn() const { return keepOutBtn_; }
    const NavigatingItem& rightItem() const { return rightItem_; }
    int regionChangeCount() const { return regionChangeCount_; }
    bool hasBaiduMap() const { return hasBaiduMap_; }

    // --- Platform ----------------------------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    std::shared_ptr<platform::AnnotationView> viewForAnnotation(
        platform::MapView& mapView, const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    std::shared_ptr<platform::OverlayView> viewForOverlay(
        platform::MapView& mapView, const std::shared_ptr<platform::MapOverlay>& overlay) override;
    void didSelectAnnotationView(platform::MapView& mapView, platform::AnnotationView& view) override;
    void regionWillChange(platform::MapView& mapView, bool animated) override;
    void regionDidChange(platform::MapView& mapView, bool animated) override;
    void onGetDrivingRouteResult(platform::RouteSearch& search, const platform::DrivingRouteResult& result,
                                 platform::SearchErrorCode error) override;
    void didSelect(VornBubbleAnnotationForNavigationView& bubble, const BubbleIndexPath& indexPath) override;
    void clickedButtonAtIndex(platform::ActionSheet& sheet, int index) override;

  private:
    // The error text goes into the (transparent) right item half a second later.
    void hideLoadingLater();
    void addRoute(const platform::RoutePlan& plan);
    platform::Dictionary bubbleDataFor(const platform::MapAnnotation& annotation) const;

    double startLatitude_ = 0;
    double startLongitude_ = 0;
    double endLatitude_ = 0;
    double endLongitude_ = 0;
    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    std::shared_ptr<platform::MapView> routeMapView_;
    std::unique_ptr<platform::RouteSearch> routeMapSearch_;
    std::shared_ptr<RouteAnnotation2> endAnnotation_;
    std::weak_ptr<platform::AnnotationView> selectedAV_;
    std::shared_ptr<VornBubbleAnnotationForNavigationView> bubbleAnnotationView_;
    std::shared_ptr<platform::Button> keepOutBtn_;
    NavigatingItem rightItem_;
    std::shared_ptr<platform::ActionSheet> choiceSheet_;
    int regionChangeCount_ = 0;
    bool hasBaiduMap_ = false;
};

}  // namespace vorn
