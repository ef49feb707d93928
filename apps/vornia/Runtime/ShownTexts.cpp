/*
 * Explains why a text read earlier is gone, by comparing a snapshot of the window's texts with
 * what the same views show now. Each remember replaces the snapshot, and its weak references keep
 * no view alive.
 */
#include "apps/vornia/Runtime/ShownTexts.h"

#include "Platform/Foundation/LogEscape.h"
#include "Platform/UI/ViewDump.h"

namespace vorn::runtime {

void ShownTexts::remember(platform::Window& window, std::string when) {
    shown_.clear();
    when_ = std::move(when);
    for (const platform::View* view : platform::findViews(
             window, [](const platform::View& item) { return !item.displayedText().empty(); })) {
        shown_.push_back({view->weak_from_this(), view->displayedText()});
    }
}

std::string ShownTexts::whyGone(const platform::Window& window, std::string_view text) const {
    for (const Shown& shown : shown_) {
        const auto view = shown.view.lock();
        // Part of a remembered text is enough to match. Views that died, left the window, are
        // hidden or still show the same text explain nothing, so the first other match answers.
        if (view == nullptr || shown.text.find(text) == std::string::npos || !view->isVisibleInTree() ||
            !view->isDescendantOf(window) || view->displayedText() == shown.text) {
            continue;
        }
        const std::string now = view->displayedText();
        return "the " + std::string(view->kind()) + " at " +
               platform::formatRect(view->convertRect(view->bounds(), nullptr)) + " showed it " + when_ +
               " and shows " + (now.empty() ? "no text" : platform::quotedText(now)) + " since";
    }
    return {};
}

}  // namespace vorn::runtime
