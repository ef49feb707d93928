// Controller-info dictionaries: what the shell hands a screen it creates. Keys, in this order: "Title",
// "Controller", "TabId", "sysTabName", "sysTabNameTag" and, in single-tab lookups, "iconURL". The first
// missing value ends the dictionary.
#pragma once

#include <string_view>
#include <vector>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

using ControllerInfo = platform::Dictionary;
using ControllerInfoList = std::vector<ControllerInfo>;

class ControllerInfoBuilder {
  public:
    // Appends the pair unless an earlier value was missing; a missing value ends the dictionary.
    ControllerInfoBuilder& add(std::string_view key, const Text& value);
    // Appends the value, or the empty text when it is missing.
    ControllerInfoBuilder& addWithDefault(std::string_view key, const Text& value);

    ControllerInfo build() const { return info_; }

  private:
    ControllerInfo info_ = ControllerInfo::object();
    bool ended_ = false;
};

}  // namespace vorn
