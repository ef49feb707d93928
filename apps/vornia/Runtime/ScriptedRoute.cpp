/*
 * Turns "LAT,LNG" texts into a one-plan driving route and words positions and counts for the
 * console. One malformed point rejects the whole route, so no partial line comes out.
 */
#include "apps/vornia/Runtime/ScriptedRoute.h"

#include <cmath>

#include "Platform/Foundation/Strings.h"

namespace vorn::runtime {
namespace {

std::optional<platform::Coordinate> coordinate(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto latitude = platform::parseFiniteNumber(text.substr(0, comma));
    const auto longitude = platform::parseFiniteNumber(text.substr(comma + 1));
    // The limits themselves pass: "90,-180" is a point, "90.1,0" is none.
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) {
        return std::nullopt;
    }
    return platform::Coordinate{*latitude, *longitude};
}

}  // namespace

// Five decimals place a point within about a metre; the zeros after the last digit that counts are left out.
std::string pointText(const platform::Coordinate& point, std::string_view between) {
    const auto number = [](double value) {
        std::string text = platform::format("%.5f", value);
        // The fixed decimals guarantee a point, which stops the trimming before whole digits:
        // "120.14800" becomes "120.148", "100.00000" becomes "100." and then "100".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) {
            text.pop_back();
        }
        // A tiny negative such as -0.000001 rounds to "-0.00000" and is trimmed to "-0".
        return text == "-0" ? std::string("0") : text;
    };
    return number(point.latitude) + std::string(between) + number(point.longitude);
}

std::string waitingOnes(int count, std::string_view what) {
    // The ending follows the last letter: "search" gives "searches", "lookup" gives "lookups".
    return count == 1 ? "the waiting " + std::string(what)
                      : "the " + std::to_string(count) + " waiting " + std::string(what) +
                            (what.ends_with('h') ? "es" : "s");
}

std::optional<platform::DrivingRouteResult> routeThrough(const std::vector<std::string>& points) {
    std::vector<platform::Coordinate> line;
    for (const std::string& text : points) {
        const auto point = coordinate(text);
        if (!point) {
            return std::nullopt;
        }
        line.push_back(*point);
    }
    // This also keeps front() and back() below off an empty vector.
    if (line.size() < 2) {
        return std::nullopt;
    }
    platform::RoutePlan plan{line.front(), line.back(), {}};
    // Neighbouring legs share a point: three points make two steps, numbered from 1.
    for (std::size_t leg = 0; leg + 1 < line.size(); ++leg) {
        plan.steps.push_back({line[leg], "路段 " + std::to_string(leg + 1), {line[leg], line[leg + 1]}});
    }
    return platform::DrivingRouteResult{{plan}};
}

}  // namespace vorn::runtime
