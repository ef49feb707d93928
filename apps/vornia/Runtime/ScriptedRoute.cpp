#include "apps/vornia/Runtime/ScriptedRoute.h"

#include <charconv>
#include <cmath>

namespace vorn::runtime {
namespace {

std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<platform::Coordinate> coordinate(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto latitude = number(text.substr(0, comma));
    const auto longitude = number(text.substr(comma + 1));
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) {
        return std::nullopt;
    }
    return platform::Coordinate{*latitude, *longitude};
}

}  // namespace

std::string waitingOnes(int count, std::string_view what) {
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
    if (line.size() < 2) {
        return std::nullopt;
    }
    platform::RoutePlan plan{line.front(), line.back(), {}};
    for (std::size_t leg = 0; leg + 1 < line.size(); ++leg) {
        plan.steps.push_back({line[leg], "路段 " + std::to_string(leg + 1), {line[leg], line[leg + 1]}});
    }
    return platform::DrivingRouteResult{{plan}};
}

}  // namespace vorn::runtime
