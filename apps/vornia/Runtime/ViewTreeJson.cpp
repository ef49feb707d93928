#include "apps/vornia/Runtime/ViewTreeJson.h"

#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Utf8.h"
#include "apps/vornia/Runtime/ScreenDump.h"

namespace vorn::runtime {
namespace {

bool isShown(const platform::View& view) {
    return !view.isHidden() && view.alpha() > 0.01;
}

}  // namespace

platform::Dictionary viewTreeJson(const platform::View& root) {
    const platform::Rect frame = root.frame();
    platform::Dictionary node = {
        {"kind", std::string(root.kind())},
        {"frame", {frame.origin.x, frame.origin.y, frame.size.width, frame.size.height}}};
    if (const std::string text = root.displayedText(); !text.empty()) {
        node["text"] = platform::validUtf8(text);
    }
    if (const std::string picture = root.pictureName(); !picture.empty()) {
        node["picture"] = platform::validUtf8(picture);
    }
    if (root.tag() != 0) {
        node["tag"] = root.tag();
    }
    if (isSelectedControl(root)) {
        node["selected"] = true;
    }
    if (isDisabledControl(root)) {
        node["enabled"] = false;
    }
    platform::Dictionary children = platform::Dictionary::array();
    for (const auto& subview : root.subviews()) {
        if (isShown(*subview)) {
            children.push_back(viewTreeJson(*subview));
        }
    }
    if (!children.empty()) {
        node["subviews"] = std::move(children);
    }
    return node;
}

std::string viewTreeJsonText(const platform::View& root) {
    // DEL is the one character JSON lets stand in a string that the console's answers would write out
    // ("\x7F", which no JSON reader takes); it only ever stands inside a string, where "\u007f" means it.
    return platform::replaceAll(viewTreeJson(root).dump(2), "\x7F", "\\u007f");
}

}  // namespace vorn::runtime
