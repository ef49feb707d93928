// The navigation bar's right item of the map screens: a busy indicator and the "navigating" text in a
// container that is made transparent at once, so the item never shows; its text still changes.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"

namespace vorn {

struct NavigatingItem {
    std::shared_ptr<platform::View> container;
    std::shared_ptr<platform::ActivityIndicatorView> indicator;
    std::shared_ptr<platform::Label> label;
};

// 80 × 30, clipping: a running white indicator at 0, 5 and the "NAVIGATING_STRING" text at 25, 0.
NavigatingItem makeNavigatingItem();
// In a 0.3-second animation: the indicator opaque, the text set, the indicator stopped.
void showNavigatingText(const NavigatingItem& item, const std::string& text);
// In a 0.3-second animation: the container transparent, the indicator stopped.
void fadeNavigatingItem(const NavigatingItem& item);

}  // namespace vorn
