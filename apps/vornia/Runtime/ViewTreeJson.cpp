#include "apps/vornia/Runtime/ViewTreeJson.h"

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
        node["text"] = text;
    }
    if (const std::string picture = root.pictureName(); !picture.empty()) {
        node["picture"] = picture;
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

}  // namespace vorn::runtime
