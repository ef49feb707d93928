/*
 * Turns a view tree into indented text and searches such a tree for views. Both walks go depth
 * first, a view before its subviews, and turn back at a view that is hidden or nearly transparent,
 * so whatever lies under it is passed over too. The dump also stops below a view placed off the
 * window, while the lookups share one collecting walk that does go in there. Nothing is kept
 * between calls, and the pointers the lookups return do not own their views.
 */
#include "Platform/UI/ViewDump.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

// Looks at the view's own state alone; the walks cover the ancestors by not going below a view
// that fails here. Ancestors above the root a walk starts from are not checked.
bool isShown(const View& view) {
    return !view.isHidden() && view.alpha() > 0.01;
}

// A view placed wholly outside the window (a tab bar slid away under a pushed screen) cannot be seen or
// reached, nor can anything in it: its insides are left out. Content scrolled out of view is kept, since a
// scroll brings it back.
bool isPlacedOffTheWindow(const View& view) {
    // Climbs to the topmost ancestor, whose bounds stand for the window. The climb starts at the
    // superview, so a scroll view that is itself off the window still counts as off.
    const View* top = &view;
    for (const View* ancestor = view.superview(); ancestor != nullptr; ancestor = ancestor->superview()) {
        if (dynamic_cast<const ScrollView*>(ancestor) != nullptr) {
            return false;
        }
        top = ancestor;
    }
    if (top == &view) {
        return false;
    }
    const Rect placed = view.convertRect(view.bounds(), nullptr);
    const Rect area = top->bounds();
    // Touching edges count as outside: in a window 320 wide, a view whose left edge is at 320 is
    // off.
    return placed.maxX() <= area.minX() || placed.minX() >= area.maxX() || placed.maxY() <= area.minY() ||
           placed.minY() >= area.maxY();
}

// A table's rows in the order a person reads them, top to bottom, whatever order its reused cells are in.
std::vector<const View*> childrenInDumpOrder(const View& view) {
    std::vector<const View*> children;
    for (const auto& child : view.subviews()) {
        children.push_back(child.get());
    }
    if (dynamic_cast<const TableView*>(&view) != nullptr) {
        // The sort is stable, so rows at the same height keep their subview order.
        std::stable_sort(children.begin(), children.end(),
                         [](const View* a, const View* b) { return a->frame().y() < b->frame().y(); });
    }
    return children;
}

void dumpInto(const View& view, int depth, const ViewRemark& remark, std::string& out) {
    if (!isShown(view)) {
        return;
    }
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describeView(view);
    // An empty `remark` is allowed and must be tested for, since calling an empty std::function
    // throws.
    if (const std::string word = remark ? remark(view) : std::string(); !word.empty()) {
        out += " " + word;
    }
    out += '\n';
    if (isPlacedOffTheWindow(view)) {
        return;
    }
    for (const View* child : childrenInDumpOrder(view)) {
        dumpInto(*child, depth + 1, remark, out);
    }
}

void collect(View& view, const std::function<bool(const View&)>& matches, std::vector<View*>& found) {
    if (!isShown(view)) {
        return;
    }
    if (matches(view)) {
        found.push_back(&view);
    }
    // Walks a copy of the list, so that a `matches` which adds or removes subviews does not upset
    // the loop; the copied shared pointers also keep the children alive meanwhile.
    for (const auto& child : std::vector(view.subviews())) {
        collect(*child, matches, found);
    }
}

}  // namespace

std::string formatRect(const Rect& rect) {
    return format("(%@,%@,%@,%@)", formatCoordinate(rect.x()), formatCoordinate(rect.y()),
                  formatCoordinate(rect.width()), formatCoordinate(rect.height()));
}

std::string formatCoordinate(double value) {
    // A tenth of a point is finer than a finger aims; "-0" would read as a sign of something.
    const double rounded = std::round(value * 10) / 10;
    // -0.04 rounds to -0, which equals 0 and so is replaced by a plain 0; 10.26 becomes 103 / 10 =
    // 10.3.
    return formatNumber(rounded == 0 ? 0 : rounded);
}

std::string describeView(const View& view) {
    std::string line = std::string(view.kind()) + " " + formatRect(view.frame());
    if (const std::string text = view.displayedText(); !text.empty()) {
        line += " " + quotedText(text);
    }
    if (const std::string picture = view.pictureName(); !picture.empty()) {
        line += " [" + escapeControlCharacters(picture) + "]";
    }
    if (view.tag() != 0) {
        line += " #" + std::to_string(view.tag());
    }
    return line;
}

std::string dumpViewTree(const View& root) {
    return dumpViewTree(root, {});
}

std::string dumpViewTree(const View& root, const ViewRemark& remark) {
    std::string out;
    dumpInto(root, 0, remark, out);
    return out;
}

std::string dumpKeyWindow() {
    const auto& window = Application::shared().keyWindow();
    return window ? dumpViewTree(*window) : std::string();
}

std::vector<View*> findViews(View& root, const std::function<bool(const View&)>& matches) {
    std::vector<View*> found;
    collect(root, matches, found);
    return found;
}

View* findViewByText(View& root, std::string_view text) {
    const auto found = findViews(root, [text](const View& view) { return view.displayedText() == text; });
    // A view is collected after its parent and after the siblings behind it, so the last match is
    // the front-most.
    return found.empty() ? nullptr : found.back();
}

View* findViewByTag(View& root, int tag) {
    const auto found = findViews(root, [tag](const View& view) { return view.tag() == tag; });
    // Takes the first match instead: where views share a tag, a parent wins over its subviews.
    return found.empty() ? nullptr : found.front();
}

std::vector<View*> findViewsByKind(View& root, std::string_view kind) {
    return findViews(root, [kind](const View& view) { return view.kind() == kind; });
}

}  // namespace vorn::platform
