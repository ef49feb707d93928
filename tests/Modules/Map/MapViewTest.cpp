/*
 * Checks the map view and the driving-route search through recording delegates, with touch, clock
 * and loop driven by hand. What the map reports becomes text in one ordered list, so a test
 * compares the list as a whole and clears it after its setup steps. Region animations end as the
 * test clock advances, while route answers arrive when the loop is drained. Positions are exact
 * because the fixture fixes the view size and the region together.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/MapEngineManager.h"
#include "Platform/Sdk/MapView.h"
#include "Platform/Sdk/RouteSearch.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"
#include "tests/Modules/DeviceTest.h"

namespace vorn::testing {
namespace {

using platform::AnnotationView;
using platform::Coordinate;
using platform::CoordinateRegion;
using platform::MapAnnotation;
using platform::MapView;

// Keeps what the map told it, in order, and hands out views of its own making.
class RecordingDelegate : public platform::MapViewDelegate {
  public:
    // Asks the map for a spare view before making one, under the same identifier it gives new
    // views; if the two differed, nothing would be reused. A reused view goes back as it comes,
    // leaving it to the map to put the new annotation on it.
    std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView& map, const std::shared_ptr<MapAnnotation>& annotation) override {
        if (auto reused = map.dequeueReusableAnnotationView("place")) {
            events.push_back("reused " + annotation->title());
            return reused;
        }
        auto view = std::make_shared<AnnotationView>(annotation, "place");
        // The fixed size makes frames predictable: centred on (100, 50), the view has the frame
        // (90,40,20,20) seen in the dump test.
        view->setBounds({0, 0, 20, 20});
        // The title doubles as a switch: an annotation called "disabled" gets a view that
        // selection must pass over.
        view->setEnabled(annotation->title() != "disabled");
        return view;
    }
    // Only a polyline gets a view; for another kind of overlay the cast fails and the answer is
    // null.
    std::shared_ptr<platform::OverlayView> viewForOverlay(
        MapView& /*map*/, const std::shared_ptr<platform::MapOverlay>& overlay) override {
        auto line = std::dynamic_pointer_cast<platform::Polyline>(overlay);
        return line ? std::make_shared<platform::PolylineView>(line) : nullptr;
    }
    void didAddAnnotationViews(MapView& /*map*/, const std::vector<AnnotationView*>& views) override {
        events.push_back("added " + std::to_string(views.size()));
    }
    void didSelectAnnotationView(MapView& /*map*/, AnnotationView& view) override {
        events.push_back("selected " + view.annotation()->title());
    }
    void didDeselectAnnotationView(MapView& /*map*/, AnnotationView& view) override {
        events.push_back("deselected " + view.annotation()->title());
    }
    void regionWillChange(MapView& /*map*/, bool animated) override {
        events.push_back(animated ? "will animated" : "will");
    }
    void regionDidChange(MapView& /*map*/, bool animated) override {
        events.push_back(animated ? "did animated" : "did");
    }

    std::vector<std::string> events;
};

std::shared_ptr<platform::PointAnnotation> place(const char* title, double latitude, double longitude) {
    auto annotation = std::make_shared<platform::PointAnnotation>();
    annotation->setTitle(title);
    annotation->setCoordinate({latitude, longitude});
    return annotation;
}

class MapViewTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        map_->setDelegate(&delegate_);
        map_->setRegion({{30, 120}, {2, 4}}, false);  // 200 × 100 points: 50 points a degree each way
        // Setting the region has already reported its start and end; they are dropped so that a
        // test begins with an empty list.
        delegate_.events.clear();
    }

    // The points expected below rest on this size and the region from SetUp: x is 100 + (longitude
    // - 120) × 50, and y is 50 - (latitude - 30) × 50.
    std::shared_ptr<MapView> map_ = std::make_shared<MapView>(platform::Rect{0, 0, 200, 100});
    RecordingDelegate delegate_;
};

TEST_F(MapViewTest, AnnotationViewsStandOnTheirCoordinatesAsTheRegionMoves) {
    const auto north = place("north", 30.5, 121);
    const auto centre = place("centre", 30, 120);
    map_->addAnnotations({north, centre});
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"added 2"});

    EXPECT_EQ(map_->viewForAnnotation(*centre)->center(), (platform::Point{100, 50}));
    // One degree east is 50 points to the right; half a degree north is 25 points up, as y grows
    // downwards.
    EXPECT_EQ(map_->viewForAnnotation(*north)->center(), (platform::Point{150, 25}));

    map_->setCenterCoordinate({30.5, 121}, false);
    EXPECT_EQ(map_->viewForAnnotation(*north)->center(), (platform::Point{100, 50}));
    EXPECT_EQ(map_->region().span, (platform::CoordinateSpan{2, 4}));
}

TEST_F(MapViewTest, WithoutAViewOfItsOwnAnAnnotationGetsARedPinStandingOnItsPoint) {
    map_->setDelegate(nullptr);
    const auto spot = place("spot", 30, 120);
    map_->addAnnotation(spot);

    const auto* pin = dynamic_cast<const platform::PinAnnotationView*>(map_->viewForAnnotation(*spot));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->pinColor(), platform::PinColor::Red);
    // Latitude 30 lies at y 50. The default pin has its bottom edge there, while the delegate's
    // views have their middle on the point.
    EXPECT_EQ(pin->frame().maxY(), 50);  // its foot on the point
}

TEST_F(MapViewTest, AnimatedRegionChangesEndLaterAndANewChangeEndsTheRunningOne) {
    map_->setRegion({{31, 121}, {1, 1}}, true);
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"will animated"});
    EXPECT_EQ(map_->region().center, (Coordinate{31, 121}));  // where it is going

    // The running animation is closed first: its end is reported before the new change begins, so
    // the two pairs do not interleave.
    map_->setCenterCoordinate({32, 122}, false);
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{"will animated", "did animated", "will", "did"}));

    delegate_.events.clear();
    map_->setCenterCoordinate({33, 123}, true);
    // Stops 0.01 s short of the end; the next step goes 0.01 s past it, which ties the closing
    // event to the animation's length.
    clock().advance(MapView::kAnimationSeconds - platform::Duration(0.01));
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"will animated"});
    clock().advance(platform::Duration(0.02));
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{"will animated", "did animated"}));
    // Counts from the making of the map: the change in SetUp, the interrupted one, the immediate
    // one and the last. Clearing the events does not reset it.
    EXPECT_EQ(map_->completedRegionChanges(), 4);
}

TEST_F(MapViewTest, OnlyEnabledViewsAreSelectedAndSelectingAnotherDeselectsTheFirst) {
    const auto first = place("first", 30, 120);
    const auto second = place("second", 30.2, 120.2);
    const auto disabled = place("disabled", 29.8, 119.8);
    map_->addAnnotations({first, second, disabled});
    delegate_.events.clear();

    map_->selectAnnotation(disabled, false);
    map_->selectAnnotation(first, false);
    map_->selectAnnotation(first, false);  // already selected: nothing more
    map_->selectAnnotation(second, true);

    EXPECT_EQ(delegate_.events,
              (std::vector<std::string>{"selected first", "deselected first", "selected second"}));
    EXPECT_EQ(map_->selectedAnnotations(), std::vector<std::shared_ptr<MapAnnotation>>{second});
    EXPECT_FALSE(map_->viewForAnnotation(*first)->isSelected());
    EXPECT_TRUE(map_->viewForAnnotation(*second)->isSelected());
}

// Selection here starts from a touch instead of selectAnnotation, and must end in the same
// delegate event.
TEST_F(MapViewTest, ATapOnAPinSelectsIt) {
    const auto window = std::make_shared<platform::Window>();
    window->addSubview(map_);
    const auto spot = place("spot", 30, 120);
    map_->addAnnotation(spot);
    delegate_.events.clear();

    ASSERT_TRUE(platform::tap(*map_->viewForAnnotation(*spot)));
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"selected spot"});
}

TEST_F(MapViewTest, RemovedViewsAreReusedAndRemovingTheSelectedOneClearsTheSelection) {
    const auto first = place("first", 30, 120);
    map_->addAnnotation(first);
    map_->selectAnnotation(first, false);
    // Kept to compare addresses: the very same object has to come back for the second annotation,
    // carrying neither the old annotation nor the old selection.
    const AnnotationView* firstView = map_->viewForAnnotation(*first);

    map_->removeAnnotations(map_->annotations());
    EXPECT_TRUE(map_->annotations().empty());
    EXPECT_TRUE(map_->selectedAnnotations().empty());
    EXPECT_TRUE(map_->subviews().empty());

    const auto second = place("second", 30, 120);
    map_->addAnnotation(second);
    EXPECT_EQ(map_->viewForAnnotation(*second), firstView);
    EXPECT_EQ(firstView->annotation(), second);
    EXPECT_FALSE(firstView->isSelected());
}

TEST_F(MapViewTest, TheDumpShowsTheRegionThePinsAndTheLineUnderThem) {
    map_->addAnnotation(place("shop", 30, 120));
    // Added after the pin but dumped before it, because overlay views lie beneath annotation
    // views.
    map_->addOverlay(
        std::make_shared<platform::Polyline>(std::vector<Coordinate>{{30, 120}, {30.1, 120}, {30.2, 120.1}}));

    const std::string dump = platform::dumpViewTree(*map_);
    EXPECT_EQ(dump,
              "MapView (0,0,200,100) \"centre 30.000000,120.000000 span 2.000000×4.000000\"\n"
              "  PolylineView (0,0,200,100) \"line of 3 points\"\n"
              "  AnnotationView (90,40,20,20) \"shop\"\n");

    map_->removeOverlays(map_->overlays());
    EXPECT_EQ(platform::findViewsByKind(*map_, "PolylineView").size(), 0u);
}

// A route search answers later, with what the map service holds, and only a search that still lives.
class RouteSearchTest : public DeviceTest, public platform::RouteSearchDelegate {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Without a working engine a search is refused, so a failed start ends the test here.
        ASSERT_TRUE(engine_.start(kTestMapAccessKey, nullptr));
    }
    void onGetDrivingRouteResult(platform::RouteSearch& /*search*/,
                                 const platform::DrivingRouteResult& result,
                                 platform::SearchErrorCode error) override {
        // Appends instead of overwriting, so that a missing or a second answer shows in the count.
        answers_.push_back({result, error});
    }

    platform::MapEngineManager engine_;
    std::vector<std::pair<platform::DrivingRouteResult, platform::SearchErrorCode>> answers_;
};

TEST_F(RouteSearchTest, TheScriptedRouteIsAnsweredOnTheNextTurnOfTheLoop) {
    platform::DrivingRouteResult route;
    route.routes.push_back({{30, 120}, {30.1, 120.1}, {{{30, 120}, "go north", {{30, 120}, {30.1, 120}}}}});
    platform::MapServiceBackend::shared().scriptDrivingRoute(route);
    platform::RouteSearch search;
    search.setDelegate(this);

    // True means only that the search was accepted; the delegate has heard nothing until the loop
    // is drained.
    ASSERT_TRUE(search.drivingSearch({"me", {30, 120}}, {"shop", {30.1, 120.1}}));
    EXPECT_TRUE(answers_.empty());
    drain();

    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].second, platform::SearchErrorCode::NoError);
    ASSERT_EQ(answers_[0].first.routes.size(), 1u);
    EXPECT_EQ(answers_[0].first.routes[0].steps[0].instruction, "go north");
    const auto& requests = platform::MapServiceBackend::shared().routeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].from.name, "me");
    EXPECT_EQ(requests[0].to.pt, (Coordinate{30.1, 120.1}));
}

TEST_F(RouteSearchTest, NoRouteIsNotFoundAGoneSearchHearsNothingAndNoEngineRefuses) {
    // An empty script stands for no route: the delegate is still called, with ResultNotFound and
    // an empty list.
    platform::MapServiceBackend::shared().scriptDrivingRoute(std::nullopt);
    {
        platform::RouteSearch search;
        search.setDelegate(this);
        ASSERT_TRUE(search.drivingSearch({"me", {30, 120}}, {"shop", {30.1, 120.1}}));
        drain();
        ASSERT_EQ(answers_.size(), 1u);
        EXPECT_EQ(answers_[0].second, platform::SearchErrorCode::ResultNotFound);
        EXPECT_TRUE(answers_[0].first.routes.empty());

        // Accepted, but the search dies at the closing brace before the loop turns, so the drain
        // after it must add nothing and the count stays 1.
        ASSERT_TRUE(search.drivingSearch({"me", {30, 120}}, {"shop", {30.1, 120.1}}));
    }
    drain();
    EXPECT_EQ(answers_.size(), 1u);

    // The engine was started in SetUp, yet after this reset a new search is refused. Keep it last,
    // since the searches above need the service to accept them.
    platform::MapServiceBackend::shared().reset();
    platform::RouteSearch refused;
    refused.setDelegate(this);
    EXPECT_FALSE(refused.drivingSearch({"me", {30, 120}}, {"shop", {30.1, 120.1}}));
}

}  // namespace
}  // namespace vorn::testing
