// Names the configuration derives from module names, layouts and picture addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"

namespace vorn {

// "Message-Center" and "layout1" give "Message_CenterLayout1ViewController"; the empty text when either
// is missing or empty.
std::string controllerClassName(const Text& moduleName, const Text& layout);
// The layout a class name of the module was formed with: "Message-Center" and
// "Message_CenterLayout1ViewController" give "layout1"; none when the name is not one of the module's.
std::optional<std::string> layoutOfControllerClassName(const std::string& moduleName,
                                                       std::string_view className);
// "Message-Center", "layout1" and "1.html" give "Message_CenterLayout1DetailLayout1ViewController"; the
// empty text when the module name or layout is missing or any of the three is empty.
std::string detailControllerClassName(const Text& moduleName, const Text& layout, const Text& detailPage);
// The last "/"-separated piece of a picture address, cut before its first "?":
// "skin/a/nav_bg.png?ver=2" gives "nav_bg.png". A missing text gives the empty text.
std::string bareImageName(const Text& address);
// The number of a layout name: "layout16" gives 16, "layout" or none gives 0.
std::int64_t layoutIndex(const Text& layout);

}  // namespace vorn
