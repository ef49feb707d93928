#include "apps/vornia/Runtime/FieldName.h"

#include <algorithm>

#include "Platform/UI/Label.h"

namespace vorn::runtime {
namespace {

bool overlapsVertically(const platform::Rect& a, const platform::Rect& b) {
    return a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The caption of a field: a label beside it, on its left on the same row, or laid over it (shown while the
// field is empty, hidden while it holds text); the nearest when there are several.
const platform::Label* captionOf(const platform::TextInput& field) {
    const platform::View* row = field.superview();
    if (row == nullptr) {
        return nullptr;
    }
    const platform::Rect place = field.frame();
    const platform::Label* nearest = nullptr;
    double nearestGap = 0;
    for (const auto& sibling : row->subviews()) {
        const auto* label = dynamic_cast<const platform::Label*>(sibling.get());
        if (label == nullptr || label->text().empty() || !overlapsVertically(label->frame(), place) ||
            label->frame().minX() > place.minX()) {
            continue;
        }
        const double gap = std::max(0.0, place.minX() - label->frame().maxX());
        if (nearest == nullptr || gap < nearestGap) {
            nearest = label;
            nearestGap = gap;
        }
    }
    return nearest;
}

}  // namespace

std::string nameField(const platform::TextInput& field) {
    std::string name = "the " + std::string(field.kind());
    if (const platform::Label* caption = captionOf(field)) {
        name += " \"" + caption->text() + "\"";
    } else if (field.text().empty() && !field.placeholder().empty()) {
        name += " \"" + field.placeholder() + "\"";
    }
    if (field.tag() != 0) {
        name += " #" + std::to_string(field.tag());
    }
    return name;
}

}  // namespace vorn::runtime
