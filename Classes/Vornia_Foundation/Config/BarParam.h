// One bar picture in its two states. Kept with the configuration records for descriptions that name
// bar pictures this way; the tab bar itself reads its icons from `BarParams::barImageParams`.
#pragma once

#include "Classes/Vornia_Foundation/Config/ConfigText.h"

namespace vorn {

struct BarParam {
    Text normal;
    Text highlight;

    friend bool operator==(const BarParam&, const BarParam&) = default;
};

}  // namespace vorn
