// Laying views out one under another: a view's top, height or width changed, the rest of its frame kept.
#pragma once

#include "Platform/UI/Label.h"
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

inline void setWidth(platform::View& view, double width) {
    platform::Rect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
}

inline void setLeft(platform::View& view, double left) {
    platform::Rect frame = view.frame();
    frame.origin.x = left;
    view.setFrame(frame);
}

// A label as wide as its text on one line of its height; the rest of its frame kept.
inline void fitWidthToText(platform::Label& label) {
    platform::Rect frame = label.frame();
    frame.size.width = label.sizeThatFits({0, frame.height()}).width;
    label.setFrame(frame);
}

// `follower` placed `gap` points right of `leader`, at its top.
inline void placeRightOf(platform::View& follower, const platform::View& leader, double gap = 0) {
    platform::Rect frame = follower.frame();
    frame.origin = {leader.frame().x() + leader.frame().width() + gap, leader.frame().y()};
    follower.setFrame(frame);
}

inline double bottomOf(const platform::View& view) {
    return view.frame().y() + view.frame().height();
}

}  // namespace vorn::screens
