/*
 * Frames a host with four edge views that are created on the first layout and only moved on later
 * ones, so layout can be repeated whenever the host's size changes.
 */
#include "Classes/Widgets/EdgeBorder.h"

namespace vorn {

using platform::Rect;

void EdgeBorder::layout(platform::View& host, double x) {
    host.setBackgroundColor(platform::Color::white());
    const double w = host.frame().width();
    const double h = host.frame().height();
    std::array<Rect, 4> frames;
    if (placement_ == Placement::Outside) {
        // The order left, right, top, bottom is the one the accessors index by. For a host of 100
        // by 80 and x = 3, left is (-3, -3, 3, 86) and top (-3, -3, 106, 3), so the corners are
        // closed.
        frames = {Rect(-x, -x, x, h + 2 * x), Rect(w, -x, x, h + 2 * x), Rect(-x, -x, w + 2 * x, x),
                  Rect(-x, h, w + 2 * x, x)};
    } else {
        frames = {Rect(0, 0, x, h), Rect(w - x, 0, x, h), Rect(0, 0, w, x), Rect(0, h - x, w, x)};
    }
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        if (!edges_[i]) {
            edges_[i] = std::make_shared<platform::View>();
            edges_[i]->setBackgroundColor(platform::Color::white());
            host.addSubview(edges_[i]);
        }
        edges_[i]->setFrame(frames[i]);
    }
}

}  // namespace vorn
