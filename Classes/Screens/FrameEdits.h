// Laying views out one under another: a view's top and height changed, the rest of its frame kept.
#pragma once

#include "Platform/UI/View.h"

namespace vorn::screens {

inline void setTop(platform::View& view, double top) {
    platform::Rect frame = view.frame();
    frame.origin.y = top;
    view.setFrame(frame);
}

inline void setHeight(platform::View& view, double height) {
    platform::Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

inline double bottomOf(const platform::View& view) {
    return view.frame().y() + view.frame().height();
}

}  // namespace vorn::screens
