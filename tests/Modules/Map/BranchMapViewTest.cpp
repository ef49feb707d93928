/*
 * Checks how the branch map turns records into pins, selects the nearest one and shows its
 * callout. Each test settles first whether the user's location is known, then loads records and
 * advances the clock, since the selection comes with a delay. With a location the nearest branch
 * is selected, and without one the map only fits its pins. Taps on the callout's bubble come back
 * through a recording delegate.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Modules/Map/VornNativeMapViewForBranches.h"
#include "tests/Modules/Map/MapScreenTest.h"

namespace vorn::testing {
namespace {

struct Taps : VornNativeMapViewForBranchesDelegate {
    void didSelect(VornBubbleAnnotationForNavigationView& /*bubble*/, const BubbleIndexPath& path) override {
        paths.push_back(path);
    }
    std::vector<BubbleIndexPath> paths;
};

// Coordinates are taken as JSON values, so a test can pass a number, text or null. The address is
// the name with one character added, which lets a test tell which of the two a bubble shows.
Dictionary branch(const char* name, Dictionary latitude, Dictionary longitude) {
    return {{"branchName", name},
            {"address", std::string(name) + "路"},
            {"latitude", std::move(latitude)},
            {"longitude", std::move(longitude)},
            {"id", name}};
}

class BranchMapViewTest : public MapScreenTest {
  protected:
    // The user stands at the point, as the map service reports it.
    static void standAt(double latitude, double longitude) {
        VornLocationManager::sharedManager().setCurrentLocation(
            platform::Location{{latitude, longitude}, 10, {}});
    }

    // Delegate and records are set before the reload, which builds the pins from them. The
    // selection is still pending when the view is returned.
    std::shared_ptr<VornNativeMapViewForBranches> show(Dictionary records) {
        auto view = std::make_shared<VornNativeMapViewForBranches>(platform::Rect{0, 0, 320, 300});
        view->setDelegate(&taps_);
        view->setDataSource(std::move(records));
        view->reloadMap();
        return view;
    }

    // Gives null when nothing is selected. The pointer is borrowed from the map, so it is good for
    // comparing while the view lives.
    static const platform::MapAnnotation* selected(const VornNativeMapViewForBranches& view) {
        const auto chosen = view.routeMapView()->selectedAnnotations();
        return chosen.empty() ? nullptr : chosen.front().get();
    }

    // The view gets a plain pointer to this. As a fixture member it outlives the views the tests
    // hold.
    Taps taps_;
};

// The nearest branch is chosen even when every branch lies further away than the point 0, 0.
TEST_F(BranchMapViewTest, TheNearestBranchIsSelectedAndItsBubbleShowsItsName) {
    // The two branches have almost the same latitude, so longitude decides: the first is 70
    // degrees from the user, the second 60.
    standAt(60, 100);
    const auto view = show(Dictionary::array({branch("远", 20, 170),
                                              branch("近", 20.1, 160),
                                              "not a record",
                                              {{"isUserLocation", "1"},
                                               {"latitude", 60},
                                               {"longitude", 100},
                                               {"id", "mylocation"},
                                               {"branchName", "我"}}}));
    // Four records give three pins, because the text entry is skipped. The user's own record does
    // get a pin.
    ASSERT_EQ(view->annotations().size(), 3u);
    EXPECT_EQ(view->annotations()[2]->index(), 3);  // its place in the records
    // Covers the delayed selection, the map's animated move and the callout that follows.
    advance(0.5 + platform::MapView::kAnimationSeconds.count() + 0.6);

    // The user's own record lies at distance zero, yet it is passed over and the branch at index 1
    // wins.
    EXPECT_EQ(view->nearestLocationIndex(), 1);
    EXPECT_EQ(selected(*view), view->annotations()[1].get());
    const auto& callout = view->calloutMapAnnotation();
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->coordinate(), (platform::Coordinate{20.1, 160}));
    EXPECT_EQ(callout->index(), 1);
    const auto* calloutView =
        dynamic_cast<const CallOutAnnotationView*>(view->routeMapView()->viewForAnnotation(*callout));
    ASSERT_NE(calloutView, nullptr);
    const auto bubble =
        std::dynamic_pointer_cast<VornBubbleAnnotationForNavigationView>(calloutView->popView());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->detailLabel()->text(), "近");  // the address-only form shows the name
    EXPECT_EQ(calloutView->bounds().size, bubble->bounds().size);

    bubble->touchButton()->sendActions(platform::ControlEvent::TouchUpInside);
    // The second number is the pin's index, and the first tells which button was tapped.
    EXPECT_EQ(taps_.paths, (std::vector<BubbleIndexPath>{{1, 1}}));

    // Selecting the same pin again keeps its callout.
    view->routeMapView()->deselectAnnotation(view->annotations()[1], false);
    view->routeMapView()->selectAnnotation(view->annotations()[1], false);
    EXPECT_EQ(view->calloutMapAnnotation(), callout);
}

// Here a blank or null coordinate still makes a pin, at zero, whereas the merchant page makes
// none. Text such as "31.5" and plain numbers are both read.
TEST_F(BranchMapViewTest, CoordinatesThatReadAsNothingStandAtZero) {
    const auto view = show(Dictionary::array(
        {branch("甲", "null", "<NULL>"), branch("乙", " ", nullptr), branch("丙", "31.5", 121)}));
    EXPECT_EQ(view->annotations()[0]->coordinate(), (platform::Coordinate{0, 0}));
    EXPECT_EQ(view->annotations()[1]->coordinate(), (platform::Coordinate{0, 0}));
    EXPECT_EQ(view->annotations()[2]->coordinate(), (platform::Coordinate{31.5, 121}));
}

TEST_F(BranchMapViewTest, WithoutALocationTheMapFitsEveryPinAndSelectsNothing) {
    platform::LocationServices::shared().setEnabled(false);
    const auto view = show(Dictionary::array({branch("甲", 30, 120), branch("乙", 31, 122)}));
    advance(2.0);
    // The centre is the midpoint of the pins, 30.5 and 121. They lie 1 and 2 degrees apart, and
    // the span is twice that, 2 and 4, which leaves a margin around them.
    EXPECT_EQ(view->routeMapView()->region(), (platform::CoordinateRegion{{30.5, 121}, {2, 4}}));
    EXPECT_EQ(selected(*view), nullptr);
    EXPECT_EQ(view->calloutMapAnnotation(), nullptr);
}

TEST_F(BranchMapViewTest, AReloadWithNoPinsCancelsThePendingSelection) {
    platform::LocationServices::shared().setEnabled(false);
    const auto view = show(Dictionary::array({branch("甲", 30, 120), branch("乙", 31, 122)}));
    // Taken before the delay has run out, so any later change would come from the cancelled step.
    const auto regionBefore = view->routeMapView()->region();
    view->setDataSource(Dictionary::array());
    view->reloadMap();  // before the first selection is due
    advance(2.0);
    EXPECT_TRUE(view->annotations().empty());
    EXPECT_EQ(view->routeMapView()->region(), regionBefore);
}

// The location is known here, so the selection is attempted for real and must cope with having no
// pin to choose from.
TEST_F(BranchMapViewTest, RecordsThatAreNoDictionariesMakeNoPinsAndSelectNothing) {
    standAt(30, 120);
    const auto view = show(Dictionary::array({"a", 1, Dictionary::array()}));
    advance(2.0);
    EXPECT_TRUE(view->annotations().empty());
    EXPECT_TRUE(view->routeMapView()->annotations().empty());
}

}  // namespace
}  // namespace vorn::testing
