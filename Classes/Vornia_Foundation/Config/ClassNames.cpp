/*
 * Builds controller class names from module names and layouts, and takes them apart again. Both
 * directions share one prefix rule, hyphens to underscores, so a name built here can be matched
 * against its module later. The helpers for picture names and layout numbers stand apart from that
 * pair and keep no state.
 */
#include "Classes/Vornia_Foundation/Config/ClassNames.h"

#include <cctype>

#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Value.h"

namespace vorn {
namespace {

std::string capitalised(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

std::string moduleClassPrefix(const std::string& moduleName) {
    return platform::replaceAll(moduleName, "-", "_");
}

}  // namespace

std::string controllerClassName(const Text& moduleName, const Text& layout) {
    if (textOrEmpty(moduleName).empty() || textOrEmpty(layout).empty()) {
        return {};
    }
    return moduleClassPrefix(*moduleName) + capitalised(*layout) + "ViewController";
}

std::optional<std::string> layoutOfControllerClassName(const std::string& moduleName,
                                                       std::string_view className) {
    constexpr std::string_view kSuffix = "ViewController";
    const std::string prefix = moduleClassPrefix(moduleName);
    // The strict length test leaves at least one character between prefix and suffix, so the
    // subtraction below cannot wrap and `layout[0]` exists.
    if (moduleName.empty() || !className.starts_with(prefix) || !className.ends_with(kSuffix) ||
        className.size() <= prefix.size() + kSuffix.size()) {
        return std::nullopt;
    }
    // For "Message_CenterLayout1ViewController" the sizes are 35 - 14 - 14 = 7, which cuts out
    // "Layout1"; lowering its first letter gives "layout1".
    std::string layout(className.substr(prefix.size(), className.size() - prefix.size() - kSuffix.size()));
    layout[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(layout[0])));
    return layout;
}

std::string detailControllerClassName(const Text& moduleName, const Text& layout, const Text& detailPage) {
    if (textOrEmpty(moduleName).empty() || textOrEmpty(layout).empty() || textOrEmpty(detailPage).empty()) {
        return {};
    }
    return platform::format("%@%@DetailLayout%@ViewController", moduleClassPrefix(*moduleName),
                            capitalised(*layout), platform::replaceAll(*detailPage, ".html", ""));
}

std::string bareImageName(const Text& address) {
    const std::string last = platform::split(textOrEmpty(address), "/").back();
    // Without a "?" `find` gives npos, and `substr` then keeps the whole piece.
    return last.substr(0, last.find('?'));
}

std::int64_t layoutIndex(const Text& layout) {
    return platform::integerValueOfText(platform::replaceAll(textOrEmpty(layout), "layout", ""));
}

}  // namespace vorn
