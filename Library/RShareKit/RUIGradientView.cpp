/*
 * Centres the gradient on the bounds and uses the whole shorter side as radius: 320 by 480 at
 * origin 0 gives centre (160, 240), radius 320.
 */
#include "Library/RShareKit/RUIGradientView.h"

#include <algorithm>

namespace vorn::sharekit {

void RUIGradientView::drawRect(platform::GraphicsContext& context) const {
    const platform::Rect area = bounds();
    const platform::Point centre{area.x() + area.width() / 2, area.y() + area.height() / 2};
    context.fillRadialGradient(area, centre, std::min(area.width(), area.height()),
                               platform::Color::rgba(0, 0, 0, 0), platform::Color::black());
}

}  // namespace vorn::sharekit
