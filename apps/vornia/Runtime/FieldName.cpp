#include "apps/vornia/Runtime/FieldName.h"

#include <algorithm>
#include <functional>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Label.h"

namespace vorn::runtime {
namespace {

bool overlapsVertically(const platform::Rect& a, const platform::Rect& b) {
    return a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool overlapsHorizontally(const platform::Rect& a, const platform::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX();
}

// A text of marks alone (a required field's "*" beside its caption, a lone "：") names nothing: a caption
// shrunk to fit leaves its mark nearer the field than its words.
bool hasWords(const std::string& text) {
    return platform::regexFind(text, "[\\p{L}\\p{N}]");
}

// Of the labels in `row` that show words and that `fits` takes, the one nearest where the field's text
// starts (`place`, the field's frame in the row's coordinates). Hidden ones count: a caption laid over a
// field hides while the field holds text.
const platform::Label* nearestLabel(const platform::View& row, const platform::Rect& place,
                                    const std::function<bool(const platform::Rect&)>& fits) {
    const platform::Label* nearest = nullptr;
    double nearestGap = 0;
    for (const auto& sibling : row.subviews()) {
        const auto* label = dynamic_cast<const platform::Label*>(sibling.get());
        if (label == nullptr || !hasWords(label->text()) || !overlapsVertically(label->frame(), place) ||
            !fits(label->frame())) {
            continue;
        }
        // How far the label's text stands from where the field's text starts, on either side.
        const double gap = std::max(0.0, place.minX() - label->frame().maxX()) +
                           std::max(0.0, label->frame().minX() - place.minX());
        if (nearest == nullptr || gap < nearestGap) {
            nearest = label;
            nearestGap = gap;
        }
    }
    return nearest;
}

// The caption: a label on the field's left on the same row, or laid over it from its left edge.
const platform::Label* captionOf(const platform::TextInput& field) {
    const platform::View* row = field.superview();
    if (row == nullptr) {
        return nullptr;
    }
    const double left = field.frame().minX();
    return nearestLabel(*row, field.frame(),
                        [left](const platform::Rect& label) { return label.minX() <= left; });
}

// A hint laid over the field a little in from its edge (a text view's "内容"), as a placeholder of its own:
// in the field's row, else over the frame the field sits in (a reply box's bordered frame).
const platform::Label* hintOver(const platform::TextInput& field) {
    const auto overlaps = [](const platform::Rect& place) {
        return [place](const platform::Rect& label) {
            return overlapsHorizontally(label, place);
        };
    };
    const platform::View* row = field.superview();
    if (row == nullptr) {
        return nullptr;
    }
    if (const platform::Label* hint = nearestLabel(*row, field.frame(), overlaps(field.frame()))) {
        return hint;
    }
    const platform::View* around = row->superview();
    if (around == nullptr) {
        return nullptr;
    }
    const platform::Rect place = field.convertRect(field.bounds(), around);
    return nearestLabel(*around, place, overlaps(place));
}

std::string quoted(const std::string& text) {
    return " " + platform::quotedText(text);
}

std::string whatFieldIsCalled(const platform::TextInput& field) {
    if (const platform::Label* caption = captionOf(field)) {
        return quoted(caption->text());
    }
    if (!field.placeholder().empty()) {
        return quoted(field.placeholder());
    }
    if (const platform::Label* hint = hintOver(field)) {
        return quoted(hint->text());
    }
    return "";
}

std::string whatViewShows(const platform::View& view) {
    if (const std::string text = view.displayedText(); !text.empty()) {
        return quoted(text);
    }
    if (const std::string picture = view.pictureName(); !picture.empty()) {
        return " [" + picture + "]";
    }
    return "";
}

std::string withTag(std::string name, const platform::View& view) {
    return view.tag() == 0 ? name : name + " #" + std::to_string(view.tag());
}

}  // namespace

std::string nameField(const platform::TextInput& field) {
    return withTag("the " + std::string(field.kind()) + whatFieldIsCalled(field), field);
}

std::string nameControl(const platform::Control& control) {
    if (const auto* field = dynamic_cast<const platform::TextInput*>(&control)) {
        return nameField(*field);
    }
    return nameView(control);
}

std::string nameView(const platform::View& view) {
    return withTag("the " + std::string(view.kind()) + whatViewShows(view), view);
}

}  // namespace vorn::runtime
