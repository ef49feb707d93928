/*
 * Frame arithmetic and tag lookup for the home layouts; the two setters change a copy of the
 * frame, which takes effect only through setFrame.
 */
#include "Classes/Modules/Home/HomePageParts.h"

#include "Classes/Screens/CategoryBarLook.h"

namespace vorn::home {

platform::Color colour(const char* text) {
    return screens::colorOfText(Text(text));
}

double bottomOf(const platform::View& view) {
    return view.frame().maxY();
}

void setHeight(platform::View& view, double height) {
    platform::Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

void moveToTop(platform::View& view, double top) {
    platform::Rect frame = view.frame();
    frame.origin.y = top;
    view.setFrame(frame);
}

std::optional<std::size_t> indexInList(int tag, int tagBase, const platform::Dictionary& list) {
    const int index = tag - tagBase;
    // With tags from 2000 and three records, tag 2002 gives index 2, while 2003 and 1999 give
    // none.
    if (index < 0 || !list.is_array() || static_cast<std::size_t>(index) >= list.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

}  // namespace vorn::home
