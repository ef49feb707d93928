// What the category bars share: their thin grey frame, the look of their item buttons, and finding a
// button in a list. A chosen item is shown by its disabled state, so it cannot be tapped again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Widgets/ColorOfText.h"
#include "Platform/UI/Button.h"

namespace vorn::screens {

using ButtonList = std::vector<std::shared_ptr<platform::Button>>;

// The platform's light grey.
platform::Color lightGrey();
// A colour text of the project description as a colour; white when it cannot be read.
using vorn::colorOfText;

// The 0.6-point light-grey frame around a category bar.
void frameCategoryBar(platform::View& bar);

// An item button of the button strips: a black title (also when chosen) in the bold system font of
// `fontSize`, on the application's "image_unselected_bar.png", and "image_selected_bar.png" once chosen.
std::shared_ptr<platform::Button> makeStripButton(const platform::Rect& frame, std::string title,
                                                  double fontSize);

// The position of `button` in the list; none when it is not listed.
std::optional<std::size_t> indexOf(const ButtonList& buttons, const platform::Button& button);

}  // namespace vorn::screens
