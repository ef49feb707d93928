// Which application, tab, layout and skin a piece of content belongs to: the five ids together.
#pragma once

#include <utility>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"

namespace vorn {

struct AppInfo {
    Text merchantID;
    Text projectID;
    Text tabID;
    Text layoutID;
    Text skinID;

    static AppInfo initWithMerchantID(Text merchantID, Text projectID, Text tabID, Text layoutID,
                                      Text skinID) {
        return AppInfo{std::move(merchantID), std::move(projectID), std::move(tabID), std::move(layoutID),
                       std::move(skinID)};
    }

    // A copy carries all five ids.
    AppInfo copy() const { return *this; }

    friend bool operator==(const AppInfo&, const AppInfo&) = default;
};

}  // namespace vorn
