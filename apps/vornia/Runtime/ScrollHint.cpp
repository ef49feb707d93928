#include "apps/vornia/Runtime/ScrollHint.h"

#include <algorithm>
#include <cmath>

#include "Classes/Screens/RowTitles.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/FingerPlace.h"

namespace vorn::runtime {
namespace {

using platform::Point;
using platform::Rect;
using platform::View;

// How far the content must move along one side for a place (from `low` to `high`) to come into the part
// seen (from `seenLow` to `seenHigh`): its far end into view, but never its near end out of it; 0 when
// it is in view already.
double moveIntoView(double low, double high, double seenLow, double seenHigh) {
    if (high > seenHigh && low > seenLow) {
        return std::min(high - seenHigh, low - seenLow);
    }
    if (low < seenLow && high < seenHigh) {
        return std::max(low - seenLow, high - seenHigh);
    }
    return 0;
}

// One side of a scroll view: where its content stands and how far it can move.
struct ScrollAxis {
    double offset;
    double least;
    double most;
    double contentOrigin;  // where the content's 0 is, in window coordinates
    double page;           // the page length when it pages, else 0
};

// A whole number of points to scroll along the side for a place (window coordinates, from `low` to
// `high`) to come into the part seen: away from zero so it comes wholly into view, onto the page that
// holds it when the scroll view pages, within what the scroll view can still move; 0 when it shows.
double scrollAlong(const ScrollAxis& axis, double low, double high, double seenLow, double seenHigh) {
    const double wanted = moveIntoView(low, high, seenLow, seenHigh);
    if (wanted == 0) {
        return 0;
    }
    const double target =
        axis.page > 0 ? std::floor((low - axis.contentOrigin) / axis.page) * axis.page : axis.offset + wanted;
    const double moved = std::clamp(target, axis.least, std::max(axis.least, axis.most)) - axis.offset;
    constexpr double kRoundingSlack = 1e-6;
    return moved > 0 ? std::ceil(moved - kRoundingSlack) : -std::ceil(-moved - kRoundingSlack);
}

// Where a place (window coordinates, in the content of `scrollView`) lies that the scroll view does not
// show, with the scroll that brings it into view: "lies below the visible part: scroll 0 120 first" (with
// "at X Y" where `scroll` without a place would move another scroll view); "" when it is in view or no
// scroll brings it.
std::string hintWithin(platform::Window& window, platform::ScrollView& scrollView, const Rect& place) {
    const Rect seen = reachablePart(window, scrollView).shown;
    if (seen.isEmpty()) {
        return {};
    }
    const Point offset = scrollView.contentOffset();
    const Point least = scrollView.minimumContentOffset();
    const Point most = scrollView.maximumContentOffset();
    const Point origin = scrollView.convertPoint({0, 0}, nullptr);
    const bool pages = scrollView.isPagingEnabled();
    const Rect bounds = scrollView.bounds();
    const double dx = scrollAlong({offset.x, least.x, most.x, origin.x, pages ? bounds.width() : 0},
                                  place.minX(), place.maxX(), seen.minX(), seen.maxX());
    const double dy = scrollAlong({offset.y, least.y, most.y, origin.y, pages ? bounds.height() : 0},
                                  place.minY(), place.maxY(), seen.minY(), seen.maxY());
    if (dx == 0 && dy == 0) {
        return {};
    }
    const char* side = dx == 0   ? (dy > 0 ? "below" : "above")
                       : dy == 0 ? (dx > 0 ? "to the right of" : "to the left of")
                                 : "outside";
    std::string scroll = "scroll " + platform::formatNumber(dx) + " " + platform::formatNumber(dy);
    if (mainScrollView(window) != &scrollView) {
        const Point at = landOn(window, scrollView).point;
        scroll += " at " + platform::formatCoordinate(at.x) + " " + platform::formatCoordinate(at.y);
    }
    return std::string("lies ") + side + " the visible part: " + scroll + " first";
}

}  // namespace

std::string scrollHint(platform::Window& window, const View& view) {
    const Rect place = view.convertRect(view.bounds(), nullptr);
    for (View* up = view.superview(); up != nullptr; up = up->superview()) {
        if (auto* scrollView = dynamic_cast<platform::ScrollView*>(up)) {
            if (std::string hint = hintWithin(window, *scrollView, place); !hint.empty()) {
                return hint;
            }
        }
    }
    return {};
}

std::string rowScrollHint(platform::Window& window, std::string_view title) {
    for (View* view : platform::findViews(window, [](const View& item) {
             return dynamic_cast<const platform::TableView*>(&item) != nullptr;
         })) {
        auto* table = static_cast<platform::TableView*>(view);
        const auto* titles = dynamic_cast<const screens::RowTitles*>(table->dataSource());
        for (int section = 0; titles != nullptr && section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRows(section); ++row) {
                if (titles->titleOfRow({section, row}) == title) {
                    return hintWithin(window, *table,
                                      table->convertRect(table->rectForRow({section, row}), nullptr));
                }
            }
        }
    }
    return {};
}

}  // namespace vorn::runtime
