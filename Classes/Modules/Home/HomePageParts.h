// Small helpers the home layouts share to colour, size and place the parts of their pages and to read
// which record a tagged button stands for.
#pragma once

#include <cstddef>
#include <optional>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/View.h"

namespace vorn::home {

// The colour of a text such as "#ffe7e9", by the configuration's colour rule.
platform::Color colour(const char* text);

double bottomOf(const platform::View& view);
// Changes the view's height, keeping its position and width.
void setHeight(platform::View& view, double height);
// Moves the view to `top`, keeping its x and size.
void moveToTop(platform::View& view, double top);

// The index into `list` of the button tagged `tag` in a row whose tags start at `tagBase`; none outside
// the list.
std::optional<std::size_t> indexInList(int tag, int tagBase, const platform::Dictionary& list);

// Sends the page's `action` with the button whenever the button is tapped.
template <typename Page>
void wireTap(Page& page, platform::Button& button, void (Page::*action)(const platform::Button&)) {
    button.addTarget(&page, platform::ControlEvent::TouchUpInside,
                     [&page, action](platform::Control& sender) {
                         (page.*action)(static_cast<const platform::Button&>(sender));
                     });
}

// Wires every button of a row (a list of shared buttons) to the same action.
template <typename Page, typename Buttons>
void wireTaps(Page& page, const Buttons& buttons, void (Page::*action)(const platform::Button&)) {
    for (const auto& button : buttons) {
        wireTap(page, *button, action);
    }
}

}  // namespace vorn::home
