// Opening the report screen on an item (an article, a product, a post): only for a logged-in member,
// who is named as the reporter; anyone else gets the login prompt and reports after logging in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/UI/ViewController.h"

namespace vorn::screens {

// Pushes `reportClass` with the opener's controller-info dictionary, `itemId`, the member's id and, when
// given, a title.
void openReport(platform::ViewController& opener, std::string_view reportClass, const std::string& itemId,
                std::optional<std::string> title = std::nullopt);

}  // namespace vorn::screens
