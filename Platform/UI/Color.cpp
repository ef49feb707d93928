/*
 * Colours become text through clamped, rounded bytes, while blending works on the raw channels.
 */
#include "Platform/UI/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorn::platform {
namespace {

// Clamping keeps each channel to two hex digits: 0.478 gives 121.89, rounded to 122, so rgba(0,
// 0.478, 1) prints as #007aff.
int channelByte(double channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

}  // namespace

std::string Color::hexText() const {
    char text[16];
    if (alpha >= 1) {
        std::snprintf(text, sizeof text, "#%02x%02x%02x", channelByte(red), channelByte(green),
                      channelByte(blue));
    } else {
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", channelByte(red), channelByte(green),
                      channelByte(blue), channelByte(alpha));
    }
    return text;
}

// Alpha is blended too. t is not clamped, so values outside 0 to 1 go beyond the end colours.
Color interpolate(const Color& from, const Color& to, double t) {
    const auto blend = [t](double a, double b) {
        return a + (b - a) * t;
    };
    return {blend(from.red, to.red), blend(from.green, to.green), blend(from.blue, to.blue),
            blend(from.alpha, to.alpha)};
}

}  // namespace vorn::platform
