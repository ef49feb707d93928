#include "Platform/UI/ViewDump.h"

#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

bool isShown(const View& view) {
    return !view.isHidden() && view.alpha() > 0.01;
}

std::string quotedText(std::string_view text) {
    std::string result = "\"";
    for (const char character : text) {
        switch (character) {
            case '\n':
                result += "\\n";
                break;
            case '"':
                result += "\\\"";
                break;
            case '\\':
                result += "\\\\";
                break;
            default:
                result += character;
        }
    }
    return result + "\"";
}

void dumpInto(const View& view, int depth, const ViewRemark& remark, std::string& out) {
    if (!isShown(view)) {
        return;
    }
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describeView(view);
    if (const std::string word = remark ? remark(view) : std::string(); !word.empty()) {
        out += " " + word;
    }
    out += '\n';
    for (const auto& child : view.subviews()) {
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
    for (const auto& child : std::vector(view.subviews())) {
        collect(*child, matches, found);
    }
}

}  // namespace

std::string describeView(const View& view) {
    const Rect frame = view.frame();
    std::string line =
        format("%@ (%@,%@,%@,%@)", std::string(view.kind()), formatNumber(frame.x()), formatNumber(frame.y()),
               formatNumber(frame.width()), formatNumber(frame.height()));
    if (const std::string text = view.displayedText(); !text.empty()) {
        line += " " + quotedText(text);
    }
    if (const std::string picture = view.pictureName(); !picture.empty()) {
        line += " [" + picture + "]";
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
    return found.empty() ? nullptr : found.back();
}

View* findViewByTag(View& root, int tag) {
    const auto found = findViews(root, [tag](const View& view) { return view.tag() == tag; });
    return found.empty() ? nullptr : found.front();
}

std::vector<View*> findViewsByKind(View& root, std::string_view kind) {
    return findViews(root, [kind](const View& view) { return view.kind() == kind; });
}

}  // namespace vorn::platform
