// The splash item at position 0 of `DataInfo::dataList`.
#pragma once

#include "Classes/Vornia_Foundation/Config/BaseItem.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

class SplashDataListItem : public ConfigItem {
  public:
    Text filePath;
    Text location;
    Text url;
    Text animationLength;
    Text intervalSplash;                                             // seconds between the splash pictures
    platform::Dictionary animation = platform::Dictionary::array();  // the description's animation entries

    std::shared_ptr<SplashDataListItem> copy() const { return std::make_shared<SplashDataListItem>(*this); }
};

}  // namespace vorn
