/*
 * Drives the native route screen against a scripted map service and checks what it draws, when its
 * address bubble appears and which map application gets the trip. The stored position and the
 * scripted answer must be in place before the screen opens, because opening starts the search;
 * draining the run loop then delivers the route. After that the tests move the clock by hand, so a
 * delayed step can be caught just before and just after it happens. The map service and the
 * applications are shared instances, and a test that needs another answer scripts it over the
 * fixture's.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Map/VornNativeMapNavigationViewController.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Application.h"
#include "tests/Modules/Map/MapScreenTest.h"

namespace vorn::testing {
namespace {

using platform::Coordinate;

// Gives each test a stored position and one driving route of two steps, which the screen turns
// into two pins between the start and the end. The steps meet at 39.905, 116.402, and that point
// is in both of them.
class RouteScreenTest : public MapScreenTest {
  protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        storePosition(39.915, 116.404);
        platform::DrivingRouteResult route;
        route.routes.push_back(
            {{39.915, 116.404},
             {39.9, 116.4},
             {{{39.915, 116.404}, "向南", {{39.915, 116.404}, {39.91, 116.404}, {39.905, 116.402}}},
              {{39.905, 116.402}, "向西", {{39.905, 116.402}, {39.9, 116.4}}}}});
        platform::MapServiceBackend::shared().scriptDrivingRoute(route);
    }

    std::shared_ptr<VornNativeMapNavigationViewController> openRoute(const Dictionary& record) {
        auto screen = create<VornNativeMapNavigationViewController>("VornNativeMapNavigationViewController");
        screen->setStartLatitude(1);  // what the opener gives; the stored position wins
        screen->setStartLongitude(2);
        // The route search ends at this pair. The system maps get the record's gdLatitude and
        // gdLongitude instead, and the two pairs differ in shop_ so that a mix-up shows.
        screen->setEndLatitude(39.9);
        screen->setEndLongitude(116.4);
        screen->setDataInfo(record);
        open(screen);
        drain();  // the route arrives
        return screen;
    }

    // Keeps the map's order and leaves a null for an annotation of another type, so positions
    // still match the expected list and the caller can fail on the null instead of missing a pin.
    static std::vector<std::shared_ptr<RouteAnnotation2>> pins(const platform::MapView& map) {
        std::vector<std::shared_ptr<RouteAnnotation2>> found;
        for (const auto& annotation : map.annotations()) {
            found.push_back(std::dynamic_pointer_cast<RouteAnnotation2>(annotation));
        }
        return found;
    }

    // One coordinate is text and the other a number, so the screen has to read both forms.
    const Dictionary shop_ = {{"branchName", "西单店"},
                              {"address", "西单北大街 1 号"},
                              {"gdLatitude", "39.90146"},
                              {"gdLongitude", 116.40661}};
};

TEST_F(RouteScreenTest, DrawsTheScriptedRouteFromTheStoredPosition) {
    const auto screen = openRoute(shop_);

    const auto& requests = platform::MapServiceBackend::shared().routeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].from.name, "我的位置");
    // The stored position passes through single precision, so the expected value is narrowed too:
    // 39.915 becomes about 39.915001. The end keeps double precision and compares with 39.9
    // directly.
    EXPECT_EQ(requests[0].from.pt, (Coordinate{static_cast<float>(39.915), static_cast<float>(116.404)}));
    EXPECT_EQ(requests[0].to.name, "西单北大街 1 号");
    EXPECT_EQ(requests[0].to.pt, (Coordinate{39.9, 116.4}));

    const platform::MapView& map = *screen->routeMapView();
    const auto placed = pins(map);
    ASSERT_EQ(placed.size(), 4u);
    struct Expected {
        std::int32_t type;
        const char* title;
        int tag;
        bool selectable;
    };
    // In the order of the map's pins: the start, one pin for each step with its instruction as
    // title, then the end. Only the end pin can be selected, and the address bubble later stands
    // over it.
    const Expected expected[] = {{RouteAnnotation2::kStart, "我的位置", 31, false},
                                 {RouteAnnotation2::kRail, "向南", 34, false},
                                 {RouteAnnotation2::kRail, "向西", 34, false},
                                 {RouteAnnotation2::kEnd, "西单店", 32, true}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(placed[i], nullptr);
        EXPECT_EQ(placed[i]->type(), expected[i].type);
        EXPECT_EQ(placed[i]->title(), expected[i].title);
        const platform::AnnotationView* view = map.viewForAnnotation(*placed[i]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->tag(), expected[i].tag);
        EXPECT_EQ(view->isEnabled(), expected[i].selectable);
        EXPECT_FALSE(view->canShowCallout());
    }
    EXPECT_EQ(placed[3]->subtitle(), "西单北大街 1 号");
    EXPECT_EQ(placed[3], screen->endAnnotation());

    ASSERT_EQ(map.overlays().size(), 1u);
    const auto* line = dynamic_cast<const platform::PolylineView*>(map.viewForOverlay(*map.overlays()[0]));
    ASSERT_NE(line, nullptr);
    // The steps are joined without merging the point they share: 3 + 2 = 5.
    EXPECT_EQ(line->polyline().points().size(), 5u);
    EXPECT_EQ(line->strokeColor(), platform::Color::rgba(0, 0, 1, 0.7));
    EXPECT_EQ(line->fillColor(), platform::Color::rgba(0, 1, 1, 1));
    EXPECT_EQ(line->lineWidth(), 3.0);

    // The map fits both ends.
    EXPECT_NEAR(map.region().center.latitude, (39.915 + 39.9) / 2, 1e-5);
    // Twice the distance between the ends: 2 * (39.915 - 39.9) = 0.03.
    EXPECT_NEAR(map.region().span.latitudeDelta, 0.03, 1e-5);
}

// The map shows the fitted region at one scale: a route running east or north, or one that ends where
// it starts, stands inside the map with the turn its road takes on the way, its ends half the map's
// width or height apart (the region spans twice the distance between them).
TEST_F(RouteScreenTest, FlatTallAndPointRoutesStandInsideTheMap) {
    struct Case {
        const char* name;
        Coordinate start;
        Coordinate turn;
        Coordinate end;
        double widthsApart;  // fractions of the map's width and height between the ends
        double heightsApart;
    };
    // Each case has a span at or near zero: the flat ends differ by 0.000002 degrees of latitude,
    // the single point by nothing. The turn lies away from the straight line between the ends, so
    // a region fitted to the ends alone, without room around them, would leave its pin outside the
    // map.
    const Case cases[] = {{"flat", {30.000002, 120.0}, {30.01, 120.016}, {30.0, 120.031995}, 0.5, 0},
                          {"tall", {30.0, 120.0}, {30.02, 120.005}, {30.04, 120.000001}, 0, 0.5},
                          {"one point", {30.0, 120.0}, {30.0001, 120.0001}, {30.0, 120.0}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No start is set on the screen here; it comes from the stored position, which therefore
        // has to change before each opening.
        storePosition(c.start.latitude, c.start.longitude);
        platform::DrivingRouteResult route;
        route.routes.push_back(
            {c.start, c.end, {{c.start, "出发", {c.start, c.turn}}, {c.turn, "转弯", {c.turn, c.end}}}});
        platform::MapServiceBackend::shared().scriptDrivingRoute(route);
        auto screen = create<VornNativeMapNavigationViewController>("VornNativeMapNavigationViewController");
        screen->setEndLatitude(c.end.latitude);
        screen->setEndLongitude(c.end.longitude);
        screen->setDataInfo(shop_);
        open(screen);
        drain();

        const platform::MapView& map = *screen->routeMapView();
        const platform::Size size = map.bounds().size;
        ASSERT_EQ(map.annotations().size(), 4u);
        for (const auto& pin : map.annotations()) {
            const platform::Point point = map.convertCoordinate(pin->coordinate());
            EXPECT_TRUE(point.x >= 0 && point.x <= size.width && point.y >= 0 && point.y <= size.height)
                << pin->title() << " at " << point.x << "," << point.y;
        }
        const platform::Point start = map.convertCoordinate(c.start);
        const platform::Point end = map.convertCoordinate(c.end);
        // The flat ends are 0.031995 degrees of longitude apart in a region about 0.06399 wide,
        // which is half the width. One point of tolerance takes up the rounding.
        EXPECT_NEAR(std::abs(end.x - start.x), c.widthsApart * size.width, 1);
        EXPECT_NEAR(std::abs(end.y - start.y), c.heightsApart * size.height, 1);
    }
}

// Follows the opening on the clock: at 1.5 seconds the end pin is selected, then the map moves for
// kAnimationSeconds, and the bubble shows between 0.2 and 0.3 seconds after that move. The third
// region change is the centring on the end pin; the first two belong to the opening.
TEST_F(RouteScreenTest, TheBubbleComesUpOnlyAfterTheThirdRegionChange) {
    const auto screen = openRoute(shop_);
    const auto& bubble = screen->bubbleAnnotationView();
    EXPECT_EQ(screen->regionChangeCount(), 2);  // the first region and the fitted one
    advance(1.0);
    EXPECT_TRUE(bubble->isHidden());

    advance(0.5);  // the end pin is selected and the map centres on it
    EXPECT_EQ(screen->routeMapView()->selectedAnnotations().front(), screen->endAnnotation());
    EXPECT_TRUE(screen->keepOutBtn()->superview() != nullptr);  // touches are kept off the moving map
    advance(platform::MapView::kAnimationSeconds.count() + 0.2);
    EXPECT_EQ(screen->regionChangeCount(), 3);
    EXPECT_EQ(screen->keepOutBtn()->superview(), nullptr);
    EXPECT_TRUE(bubble->isHidden());
    advance(0.1);
    EXPECT_FALSE(bubble->isHidden());

    // Address only, with the position button.
    EXPECT_EQ(bubble->detailLabel()->text(), "西单北大街 1 号");
    EXPECT_TRUE(bubble->titleLabel()->isHidden());
    EXPECT_FALSE(bubble->leftButton()->isHidden());
    EXPECT_TRUE(bubble->rightButton()->isHidden());
    // The bubble's lower edge lies 8 points below the pin's top: with a height of 60 and a pin top
    // at 200, the centre is at 200 - 30 + 8 = 178 and the lower edge at 208.
    const platform::Rect pin = screen->routeMapView()->viewForAnnotation(*screen->endAnnotation())->frame();
    EXPECT_EQ(bubble->center(),
              (platform::Point{pin.midX(), pin.minY() - bubble->bounds().height() / 2 + 8}));
}

TEST_F(RouteScreenTest, AScreenThatHasGoneIsNeverCalledAgain) {
    auto screen = openRoute(shop_);
    advance(1.5 + platform::MapView::kAnimationSeconds.count() + 0.05);  // centred on the end pin
    const platform::ViewController* gone = screen.get();
    // Proves that a delayed call is waiting now; without this, the later check for no pending call
    // would pass even if none had been scheduled.
    ASSERT_TRUE(platform::RunLoop::main().hasPendingPerform(gone, "showBubbleLater"));

    navigation_->pushViewController(std::make_shared<platform::ViewController>(), false);
    EXPECT_EQ(screen->routeMapView(), nullptr);
    EXPECT_FALSE(platform::RunLoop::main().hasPendingPerform(gone, "showBubbleLater"));
    screen.reset();
    advance(2.0);  // nothing left to fire at the released screen
}

TEST_F(RouteScreenTest, WithoutTheMapServicesApplicationTheSystemMapsOpenAtOnce) {
    // Differs from the stored position the route starts at, so the check of the first item shows
    // which of the two the system maps are given.
    VornSessionCenter::defaultCenter().saveCurrentLocationLatitudeForApple(39.91372);
    VornSessionCenter::defaultCenter().saveCurrentLocationLongitudeForApple(116.41011);
    const auto screen = openRoute(shop_);
    ASSERT_FALSE(screen->hasBaiduMap());

    screen->bubbleAnnotationView()->touchButton()->sendActions(platform::ControlEvent::TouchUpInside);

    const auto& openings = platform::MapsApplication::shared().openings();
    ASSERT_EQ(openings.size(), 1u);
    const platform::MapsOpening& trip = openings[0];
    ASSERT_EQ(trip.items.size(), 2u);
    EXPECT_EQ(trip.items[0].name, "我的位置");
    EXPECT_EQ(trip.items[0].coordinate,
              (Coordinate{static_cast<float>(39.91372), static_cast<float>(116.41011)}));
    EXPECT_EQ(trip.items[1].name, "西单北大街 1 号");
    EXPECT_EQ(trip.items[1].coordinate,
              (Coordinate{static_cast<float>(39.90146), static_cast<float>(116.40661)}));
    EXPECT_EQ(trip.options.directionsMode, platform::DirectionsMode::Driving);
    EXPECT_EQ(trip.options.mapType, platform::MapType::Standard);
    EXPECT_TRUE(trip.options.showsTraffic);
    EXPECT_EQ(visibleAlert(), nullptr);
}

// The address holds & and =, which would split the query if they went in raw; escaped, they stay
// inside the value. The record has no branchName or gd pair, and the destination is the end set on
// the screen, written with six decimals: 39.9 as 39.900000. The src value is the display name
// written to Info.plist.
TEST_F(RouteScreenTest, TheMapServicesApplicationGetsTheEndAndTheAddressAsOneEscapedValue) {
    platform::Application::shared().setOpenableSchemes({"baidumap"});
    platform::writePropertyList(bundle_.file("Info.plist"), Dictionary{{"CFBundleDisplayName", "TeaHouse"}});
    const auto screen = openRoute({{"address", "茶馆 A&B=C"}});
    ASSERT_TRUE(screen->hasBaiduMap());

    screen->bubbleAnnotationView()->touchButton()->sendActions(platform::ControlEvent::TouchUpInside);
    platform::ChoicePanel* sheet = nullptr;
    for (platform::View* view : platform::findViewsByKind(*window_, "ActionSheet")) {
        sheet = dynamic_cast<platform::ChoicePanel*>(view);
    }
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "选择导航方式");
    ASSERT_TRUE(sheet->tapButton("百度地图 "));

    const auto& opened = platform::Application::shared().openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "baidumap://map/direction?origin=%7B%7B" + platform::escapeQueryValue("我的位置") +
                             "%7D%7D&destination=latlng:39.900000,116.400000%7Cdestination_region=" +
                             platform::escapeQueryValue("茶馆 A&B=C") +
                             "&mode=driving&coord_type=bd09ll&src=TeaHouse");
    EXPECT_TRUE(platform::MapsApplication::shared().openings().empty());
}

TEST_F(RouteScreenTest, NoRouteLeavesAnEmptyMapAndTheErrorTextInTheHiddenItem) {
    // An answer without a route is a failure, unlike no answer yet, which leaves the search
    // waiting. It has to be scripted before the screen opens, or the fixture's route would be
    // drawn.
    platform::MapServiceBackend::shared().scriptDrivingRoute(std::nullopt);
    const auto screen = openRoute(shop_);

    EXPECT_TRUE(screen->routeMapView()->annotations().empty());
    EXPECT_TRUE(screen->routeMapView()->overlays().empty());
    advance(0.6);
    EXPECT_EQ(screen->rightItem().label->text(), "导航失败");
    EXPECT_EQ(screen->rightItem().container->alpha(), 0);
}

}  // namespace
}  // namespace vorn::testing
