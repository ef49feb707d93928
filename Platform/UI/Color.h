// Colours as the platform keeps them: red, green, blue and alpha, each from 0 to 1.
#pragma once

#include <string>

namespace vorn::platform {

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static Color rgba(double red, double green, double blue, double alpha = 1) {
        return {red, green, blue, alpha};
    }
    static Color white(double white = 1, double alpha = 1) { return {white, white, white, alpha}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }

    Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    bool isClear() const { return alpha <= 0; }
    // "#rrggbb" or "#rrggbbaa" when not opaque, for dumps and logs.
    std::string hexText() const;

    friend bool operator==(const Color&, const Color&) = default;
};

Color interpolate(const Color& from, const Color& to, double t);

}  // namespace vorn::platform
