/*
 * Carries one driving route from request to drawn result, and moves a single bubble view to the
 * pin that is selected. viewDidLoad builds the map, the bubble and the search object and sends the
 * request; the reply clears the map, draws the first route, fits the region and schedules the
 * selection of the end pin. A selection recentres the map, and the region callbacks hide the
 * bubble during the move and bring it back afterwards. Delayed steps hold a raw pointer to the
 * page, so they are cancelled when it disappears or is destroyed.
 */
#include "Classes/Modules/Map/VornNativeMapNavigationViewController.h"

#include <algorithm>
#include <array>

#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Screens/CoordinateText.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Widgets/AnimationUtility.h"
#include "Platform/Device/MapsApplication.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/Screen.h"

namespace vorn {
namespace {

using platform::Duration;

constexpr double kWidth = 320;
constexpr double kTallHeight = 504;
constexpr double kShortHeight = 416;
constexpr double kTallModePixels = 960;
constexpr double kFirstSpanDegrees = 50;
// How far the bubble's lower edge reaches down over the top of the pin; changeBubblePosition adds
// it.
constexpr double kBubbleOverlap = 8;

// Names of the delayed steps on the main run loop. Only the bubble step is cancelled by its name;
// the others go when everything pending for the page is cancelled.
constexpr std::string_view kHideLoading = "hideLoading";
constexpr std::string_view kSelectEnd = "selectEndAnnotation";
constexpr std::string_view kShowBubble = "showBubbleLater";

// The look of each kind of route pin: reuse name, picture, whether it can be selected, and its tag.
struct PinLook {
    // Also the key under which the map hands back used views, so it must differ for each kind: a
    // reused view keeps the picture and the enabled state it was made with.
    const char* reuseName;
    // Null for kinds whose view gets no picture.
    const char* picture;
    bool selectable;
    int tag;
};
// viewForAnnotation picks the row by the pin's type number, so the order here must follow the type
// constants of RouteAnnotation2, and a new type needs its row at the matching position.
constexpr std::array<PinLook, 5> kPinLooks = {{
    {"start_node", "mapapi.bundle/images/icon_nav_start.png", false, 31},
    {"end_node", "mapapi.bundle/images/icon_nav_end.png", true, 32},
    {"bus_node", "mapapi.bundle/images/icon_nav_bus.png", false, 33},
    {"rail_node", nullptr, false, 34},
    {"route_node", nullptr, true, 35},
}};

// The comparison is strict: a mode 1136 high gives 504, while one of exactly 960 gives 416.
double screenHeight() {
    return platform::Screen::main().currentModeSize().height > kTallModePixels ? kTallHeight : kShortHeight;
}

// Rounds the stored number to float and widens it again, so a little precision goes: 0.1 comes
// back as about 0.1000000015.
double singlePrecision(const platform::Dictionary& record, std::string_view key) {
    return static_cast<float>(platform::doubleForKey(record, key));
}

std::shared_ptr<RouteAnnotation2> routePin(std::int32_t type, const platform::Coordinate& at,
                                           std::string title) {
    auto pin = std::make_shared<RouteAnnotation2>();
    pin->setType(type);
    pin->setCoordinate(at);
    pin->setTitle(std::move(title));
    return pin;
}

}  // namespace

// Repeats the clean-up of viewDidDisappear for a page destroyed without that call. The pending
// lambdas and the map's delegate are raw pointers to this object and must not outlive it. The map
// is null if the view never loaded or has already disappeared.
VornNativeMapNavigationViewController::~VornNativeMapNavigationViewController() {
    platform::RunLoop::main().cancelPerforms(this);
    if (routeMapView_) {
        routeMapView_->setDelegate(nullptr);
    }
}

void VornNativeMapNavigationViewController::loadView() {
    VornPageViewController::loadView();
    view()->setFrame({0, 0, kWidth, screenHeight()});
}

void VornNativeMapNavigationViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    regionChangeCount_ = 0;
    rightItem_ = makeNavigatingItem();
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(rightItem_.container));

    // Made before the map gets its delegate, because regionDidChange uses the button without a
    // null check. It is transparent and stays out of the view tree until a region change begins.
    keepOutBtn_ =
        std::make_shared<platform::Button>(platform::Rect{0, 0, getViewFrameWidth(), getViewFrameHeight()});
    keepOutBtn_->setBackgroundColor(platform::Color::clear());

    routeMapView_ = std::make_shared<platform::MapView>(platform::Rect{0, 0, kWidth, screenHeight()});
    routeMapView_->setDelegate(this);
    view()->addSubview(routeMapView_);
    // Around the person, or, before any position is known, around the branch the page leads to (the
    // middle of the ocean at 0, 0 would show neither).
    const auto here = VornLocationManager::sharedManager().currentLocation();
    routeMapView_->setRegion({here ? here->coordinate : platform::Coordinate{endLatitude_, endLongitude_},
                              {kFirstSpanDegrees, kFirstSpanDegrees}},
                             false);

    // The one bubble for all pins of this page. It starts hidden and without a parent;
    // didSelectAnnotationView attaches it and fills it with the data of the selected pin.
    bubbleAnnotationView_ = std::make_shared<VornBubbleAnnotationForNavigationView>();
    bubbleAnnotationView_->setFrame({0, 0, 160, 40});
    bubbleAnnotationView_->setHidden(true);
    bubbleAnnotationView_->setTag(kBubbleTag);
    bubbleAnnotationView_->setShowsLeftButton(true);
    bubbleAnnotationView_->setDelegate(this);

    // The delegate has to be in place before the request goes out, since the result comes back
    // only through it.
    routeMapSearch_ = std::make_unique<platform::RouteSearch>();
    routeMapSearch_->setDelegate(this);
    doSearchRoute();

    // Asked once per load; didSelect relies on this stored answer at each tap on the bubble.
    hasBaiduMap_ = platform::Application::shared().canOpenURL(kBaiduMapScheme);
}

// Queued under this object, so that viewDidDisappear and the destructor can drop it before the
// captured pointer goes stale.
void VornNativeMapNavigationViewController::hideLoadingLater() {
    platform::RunLoop::main().performAfter(
        this, std::string(kHideLoading), Duration(kErrorTextDelay),
        [this] { showNavigatingText(rightItem_, languageText("NAVIGATING_ERROR_STRING")); });
}

// Overwrites the start with the session's stored position, then sends the request. The return
// value of drivingSearch tells only whether the request was sent; the route itself arrives in
// onGetDrivingRouteResult. When sending fails, the error text is scheduled here instead.
void VornNativeMapNavigationViewController::doSearchRoute() {
    const VornSessionCenter& session = VornSessionCenter::defaultCenter();
    startLatitude_ = storedCoordinate(session.getCurrentLocationLatitude());
    startLongitude_ = storedCoordinate(session.getCurrentLocationLongitude());
    const platform::PlanNode start{languageText("MY_LOCATION_STRING"), {startLatitude_, startLongitude_}};
    const platform::PlanNode end{platform::stringForKey(dataInfo_, "address"), {endLatitude_, endLongitude_}};
    if (!routeMapSearch_->drivingSearch(start, end)) {
        platform::logLine("检索发送失败");
        hideLoadingLater();
        return;
    }
    platform::logLine("检索发送成功");
}

// Clears the pins and lines of an earlier result before looking at the error, so a failed search
// leaves an empty map and not an old route. The loading item is faded out in both cases.
void VornNativeMapNavigationViewController::onGetDrivingRouteResult(
    platform::RouteSearch& /*search*/, const platform::DrivingRouteResult& result,
    platform::SearchErrorCode error) {
    fadeNavigatingItem(rightItem_);
    routeMapView_->removeAnnotations(routeMapView_->annotations());
    routeMapView_->removeOverlays(routeMapView_->overlays());
    // An answer without routes counts as a failure, which also guarantees that front() below has
    // an element.
    if (error != platform::SearchErrorCode::NoError || result.routes.empty()) {
        hideLoadingLater();
        return;
    }
    // addRoute creates the end pin that selectRegion selects later, so the order matters.
    addRoute(result.routes.front());
    selectRegion();
}

// Joins the points of all steps, in travel order, into one line: steps of 3 and 4 points give a
// line of 7. Each step also gets a pin at its entrance, titled with its instruction.
void VornNativeMapNavigationViewController::addRoute(const platform::RoutePlan& plan) {
    std::vector<platform::Coordinate> points;
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const platform::RouteStep& step = plan.steps[i];
        // The start pin is added with the first step, so a plan without steps gets none, though it
        // still gets an end pin.
        if (i == 0) {
            routeMapView_->addAnnotation(
                routePin(RouteAnnotation2::kStart, plan.starting, languageText("MY_LOCATION_STRING")));
        }
        routeMapView_->addAnnotation(routePin(RouteAnnotation2::kRail, step.entrance, step.instruction));
        points.insert(points.end(), step.points.begin(), step.points.end());
    }
    routeMapView_->addOverlay(std::make_shared<platform::Polyline>(std::move(points)));

    // Placed at the coordinates the page was given, not at an end point taken from the plan. It is
    // kept in a field because the delayed selection needs it.
    endAnnotation_ = routePin(RouteAnnotation2::kEnd, {endLatitude_, endLongitude_},
                              platform::stringForKey(dataInfo_, "branchName"));
    endAnnotation_->setSubtitle(platform::stringForKey(dataInfo_, "address"));
    routeMapView_->addAnnotation(endAnnotation_);
}

// Centres the map between the two ends and makes the span twice their distance, which leaves a
// margin of half that distance on each side. Latitudes 31.0 and 31.4 give the centre 31.2 and a
// span of 0.8.
void VornNativeMapNavigationViewController::selectRegion() {
    // The clamped values sit in named arrays because std::minmax returns references, which would
    // dangle if bound to temporaries.
    const double latitudes[] = {std::clamp(startLatitude_, -90.0, 90.0),
                                std::clamp(endLatitude_, -90.0, 90.0)};
    const double longitudes[] = {std::clamp(startLongitude_, -180.0, 180.0),
                                 std::clamp(endLongitude_, -180.0, 180.0)};
    const auto [minLatitude, maxLatitude] = std::minmax(latitudes[0], latitudes[1]);
    const auto [minLongitude, maxLongitude] = std::minmax(longitudes[0], longitudes[1]);
    if (routeMapView_) {
        routeMapView_->setRegion({{(minLatitude + maxLatitude) / 2, (minLongitude + maxLongitude) / 2},
                                  {(maxLatitude - minLatitude) * 2, (maxLongitude - minLongitude) * 2}},
                                 false);
    }
    // Both pointers are tested when the step fires, since viewDidDisappear resets the map.
    platform::RunLoop::main().performAfter(this, std::string(kSelectEnd), Duration(kSelectEndDelay), [this] {
        if (routeMapView_ && endAnnotation_) {
            routeMapView_->selectAnnotation(endAnnotation_, false);
        }
    });
}

// Gives a view to route pins only; an annotation of another class, or a type outside the table,
// gets null. The range check protects the array access that follows.
std::shared_ptr<platform::AnnotationView> VornNativeMapNavigationViewController::viewForAnnotation(
    platform::MapView& mapView, const std::shared_ptr<platform::MapAnnotation>& annotation) {
    const auto pin = std::dynamic_pointer_cast<RouteAnnotation2>(annotation);
    if (!pin || pin->type() < 0 || pin->type() >= static_cast<std::int32_t>(kPinLooks.size())) {
        return nullptr;
    }
    const PinLook& look = kPinLooks[static_cast<std::size_t>(pin->type())];
    // A reused view needs only its new annotation and tag; picture and enabled state already fit,
    // because the reuse name belongs to one kind.
    if (auto reused = mapView.dequeueReusableAnnotationView(look.reuseName)) {
        reused->setAnnotation(annotation);
        reused->setTag(look.tag);
        if (pin->type() == RouteAnnotation2::kRouteStep) {
            reused->setNeedsDisplay();
        }
        return reused;
    }
    auto view = std::make_shared<platform::AnnotationView>(annotation, look.reuseName);
    if (look.picture != nullptr) {
        view->setImage(platform::Image::named(look.picture));
        // The start and end pictures are raised by half their height, so one 40 high gets an
        // offset of -20. Other pictures stay centred on their coordinate.
        if (pin->type() == RouteAnnotation2::kStart || pin->type() == RouteAnnotation2::kEnd) {
            view->setCenterOffset({0, -view->bounds().height() / 2});  // its foot on the coordinate
        }
    }
    // The built-in callout stays off because the page shows its own bubble.
    view->setCanShowCallout(false);
    view->setEnabled(look.selectable);
    view->setTag(look.tag);
    return view;
}

// Draws polylines only, such as the one made by addRoute; another kind of overlay gets null.
std::shared_ptr<platform::OverlayView> VornNativeMapNavigationViewController::viewForOverlay(
    platform::MapView& /*mapView*/, const std::shared_ptr<platform::MapOverlay>& overlay) {
    const auto line = std::dynamic_pointer_cast<platform::Polyline>(overlay);
    if (!line) {
        return nullptr;
    }
    auto view = std::make_shared<platform::PolylineView>(line);
    view->setFillColor(platform::Color::rgba(0, 1, 1, 1));
    view->setStrokeColor(platform::Color::rgba(0, 0, 1, 0.7));
    view->setLineWidth(3.0);
    return view;
}

// Chooses what the bubble says: the whole branch record for the end pin, a fixed text for the
// start, and the annotation's own title for the rest, which for a step is its driving instruction.
platform::Dictionary VornNativeMapNavigationViewController::bubbleDataFor(
    const platform::MapAnnotation& annotation) const {
    const auto* pin = dynamic_cast<const RouteAnnotation2*>(&annotation);
    const std::int32_t type = pin ? pin->type() : 0;
    if (type == RouteAnnotation2::kEnd) {
        return dataInfo_;
    }
    if (type != RouteAnnotation2::kStart) {
        return {{"address", annotation.title()}};
    }
    return {{"address", languageText("MY_LOCATION_STRING")}};
}

// Remembers the pin view weakly, fills the bubble and recentres the map. It does not show the
// bubble itself: that is left to regionDidChange, once the map has come to rest. The view must be
// owned by a shared_ptr, as shared_from_this requires.
void VornNativeMapNavigationViewController::didSelectAnnotationView(platform::MapView& mapView,
                                                                    platform::AnnotationView& view) {
    selectedAV_ = std::static_pointer_cast<platform::AnnotationView>(view.shared_from_this());
    // The bubble becomes a sibling of the pin view, so both use the same coordinates and
    // changeBubblePosition can work from the pin's frame directly.
    if (bubbleAnnotationView_->superview() == nullptr && view.superview() != nullptr) {
        view.superview()->addSubview(bubbleAnnotationView_);
    }
    if (view.annotation()) {
        bubbleAnnotationView_->setDataInfo(bubbleDataFor(*view.annotation()));
        mapView.setCenterCoordinate(view.annotation()->coordinate(), true);
    }
}

void VornNativeMapNavigationViewController::regionWillChange(platform::MapView& /*mapView*/,
                                                             bool /*animated*/) {
    if (!selectedAV_.expired()) {
        showBubble(false);
    }
    view()->addSubview(keepOutBtn_);  // no touch reaches the map while it moves
}

void VornNativeMapNavigationViewController::regionDidChange(platform::MapView& /*mapView*/,
                                                            bool /*animated*/) {
    // The value before the increment is tested: the first two changes see 0 and 1 and schedule
    // nothing, and the third sees 2 and is the first that can bring up the bubble.
    const int countedBefore = regionChangeCount_++;
    if (countedBefore >= 2) {
        platform::RunLoop& loop = platform::RunLoop::main();
        // A further change within the quarter second restarts the wait, so a run of moves ends in
        // one appearance of the bubble.
        loop.cancelPerforms(this, kShowBubble);
        loop.performAfter(this, std::string(kShowBubble), Duration(kShowBubbleDelay), [this] {
            if (!selectedAV_.expired()) {
                showBubble(true);
                changeBubblePosition();
            }
        });
    }
    // Done for every change, including the first two; otherwise the button would go on blocking
    // touches to the map.
    keepOutBtn_->removeFromSuperview();
}

// Showing first sets the address form and passes the pin's frame, or an empty one if the pin view
// is gone. Hiding runs the animation alone and leaves the content as it is.
void VornNativeMapNavigationViewController::showBubble(bool show) {
    if (show) {
        const auto selected = selectedAV_.lock();
        bubbleAnnotationView_->showFromRect(selected ? selected->frame() : platform::Rect{},
                                            static_cast<int>(BubbleForm::kAddress));
    }
    AnimationUtility::bubbleAnimation(bubbleAnnotationView_, show);
}

// Sets the bubble above the pin, centred on it. With a pin top at 100 and a bubble 40 high the
// centre is at 100 - 20 + 8 = 88, so the lower edge lies at 108, 8 below the pin's top.
void VornNativeMapNavigationViewController::changeBubblePosition() {
    const auto selected = selectedAV_.lock();
    if (!selected) {
        return;
    }
    const platform::Rect pin = selected->frame();
    const double height = bubbleAnnotationView_->bounds().height();
    bubbleAnnotationView_->setCenter({pin.midX(), pin.minY() - height / 2 + kBubbleOverlap});
}

void VornNativeMapNavigationViewController::didSelect(VornBubbleAnnotationForNavigationView& /*bubble*/,
                                                      const BubbleIndexPath& /*indexPath*/) {
    if (!hasBaiduMap_) {
        openAppleMap();
        return;
    }
    // The order of the two titles fixes the indexes that clickedButtonAtIndex tests, so both
    // places must change together.
    choiceSheet_ = std::make_shared<platform::ActionSheet>("选择导航方式", this, "取消", "",
                                                           std::vector<std::string>{"百度地图 ", "高德地图"});
    choiceSheet_->showInView(view().get());
}

// An index other than 0 or 1 opens nothing.
void VornNativeMapNavigationViewController::clickedButtonAtIndex(platform::ActionSheet& /*sheet*/,
                                                                 int index) {
    if (index == 0) {
        openBaiDuMap();
    } else if (index == 1) {
        openAppleMap();
    }
}

// Sends the branch coordinates used for the search, labelled bd09ll so that the receiver reads
// them in the right system. The origin is passed as a name, not as a position.
void VornNativeMapNavigationViewController::openBaiDuMap() {
    // The address goes in as one query value, so its "&" or "=" cannot start parameters of their own.
    const std::string address = platform::escapeQueryValue(platform::stringForKey(dataInfo_, "address"));
    const std::string displayName = platform::Bundle::mainBundle().infoString("CFBundleDisplayName");
    const std::string url = platform::format(
        "baidumap://map/direction?origin={{我的位置}}&destination=latlng:%f,%f|destination_region=%@"
        "&mode=driving&coord_type=bd09ll&src=%@",
        endLatitude_, endLongitude_, address, displayName);
    platform::Application::shared().openURL(platform::escapeUrlString(url));
}

// Neither end reuses the coordinates of the search: the start comes from the session's separate
// pair for this application and the end from the record's "gd" fields. BD-09 positions are offset
// from those of other systems, so exchanging the pairs would shift the places on the map.
void VornNativeMapNavigationViewController::openAppleMap() {
    const VornSessionCenter& session = VornSessionCenter::defaultCenter();
    const platform::MapItem start{{storedCoordinate(session.getCurrentLocationLatitudeForApple()),
                                   storedCoordinate(session.getCurrentLocationLongitudeForApple())},
                                  "我的位置"};
    const platform::MapItem end{
        {singlePrecision(dataInfo_, "gdLatitude"), singlePrecision(dataInfo_, "gdLongitude")},
        platform::stringForKey(dataInfo_, "address")};
    platform::MapsLaunchOptions options;
    options.directionsMode = platform::DirectionsMode::Driving;
    options.mapType = platform::MapType::Standard;
    options.showsTraffic = true;
    platform::MapsApplication::shared().openMapsWithItems({start, end}, options);
}

// A screen that has gone is never called: every pending step is cancelled and the map and the search
// let go of it.
void VornNativeMapNavigationViewController::viewDidDisappear(bool animated) {
    VornPageViewController::viewDidDisappear(animated);
    // Covers the error text, the selection of the end pin and the bubble step.
    platform::RunLoop::main().cancelPerforms(this);
    if (routeMapView_) {
        // routeMapView() hands out shared ownership, so the map may live on after the reset below;
        // without this it would keep a pointer to the page.
        routeMapView_->setDelegate(nullptr);
        routeMapView_->removeFromSuperview();
        routeMapView_.reset();
    }
    // onGetDrivingRouteResult uses the map without a null check, so no reply may reach the page
    // once the map has been released.
    if (routeMapSearch_) {
        routeMapSearch_->setDelegate(nullptr);
        routeMapSearch_.reset();
    }
}

}  // namespace vorn
