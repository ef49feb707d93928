#include "apps/vornia/Runtime/SightChanges.h"

#include <algorithm>
#include <functional>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/ViewDump.h"

namespace vorn::runtime {
namespace {

using platform::View;

bool inSight(const View& view) {
    return view.isVisibleInTree() && !view.bounds().isEmpty();
}

// Every view below `root`, in sight or not, with `visit`.
void everyView(const View& root, const std::function<void(const View&)>& visit) {
    visit(root);
    for (const auto& child : root.subviews()) {
        everyView(*child, visit);
    }
}

// A view that went out of sight is named by what it shows, in sight or not: its kind and first text
// ("View \"上一张\""), else its line of `screen`.
std::string nameChanged(const View& view) {
    std::string text;
    everyView(view, [&text](const View& inside) {
        if (text.empty()) {
            text = inside.displayedText();
        }
    });
    return text.empty() ? platform::describeView(view)
                        : std::string(view.kind()) + " " + platform::quotedText(text);
}

}  // namespace

SightChanges::SightChanges(platform::Window& window) {
    everyView(window, [this](const View& view) { seen_.push_back({view.weak_from_this(), inSight(view)}); });
}

std::string SightChanges::since(platform::Window& window) const {
    const auto wasInSight = [this](const View* view) {
        return std::ranges::any_of(
            seen_, [view](const Seen& seen) { return seen.inSight && seen.view.lock().get() == view; });
    };
    std::vector<std::string> hid;
    std::vector<std::string> showed;
    for (const Seen& seen : seen_) {
        const auto view = seen.view.lock();
        if (view == nullptr || !view->isDescendantOf(window) || inSight(*view) == seen.inSight) {
            continue;
        }
        // The outermost view that changed names the change: its container was in sight before and after.
        const View* container = view->superview();
        if (container != nullptr && inSight(*container) && wasInSight(container)) {
            (seen.inSight ? hid : showed).push_back(nameChanged(*view));
        }
    }
    std::vector<std::string> changes;
    if (!hid.empty()) {
        changes.push_back("it hid " + platform::join(hid, " and "));
    }
    if (!showed.empty()) {
        changes.push_back("it showed " + platform::join(showed, " and "));
    }
    return changes.empty() ? "nothing on screen changed" : platform::join(changes, "; ");
}

}  // namespace vorn::runtime
