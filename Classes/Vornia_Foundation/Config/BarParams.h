// Bar geometry and tab-bar contents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"

namespace vorn {

// A tab icon and its selected form ("icon-0061.png" and "icon-0061c.png").
struct IconPair {
    std::string normal;
    std::string selected;

    friend bool operator==(const IconPair&, const IconPair&) = default;
};

class BarParams {
  public:
    BarParams();

    double navigationBarheight = 44;
    double tabBarButtonWidth = 64;
    double tabBarHeight = 49;
    std::int64_t tabBarGravity = 0;
    // The top offset of the content when the tab bar is at the top: the initial navigation-bar height plus
    // the status bar, fixed when the record is made; a later height does not change it.
    double contentViewYOffset = 44 + 20;
    double tabBarPaddingLeft = 0;
    double tabBarPaddingTop = 5;
    bool allowMore = false;
    Text background;
    Text logo;
    Text menuBackground;
    Text navigationBackground;
    Text leftPaddingBackground;
    Text rightPaddingBackground;
    Text title;
    bool showTitle = false;
    std::int64_t maxTitleLines = 0;
    std::int64_t fontSize = 0;
    std::vector<IconPair> barImageParams;
    std::vector<std::string> tabTitles;
    Text moreNormalImage = "icon-0061.png";
    Text moreHighlighImage = "icon-0061c.png";
    Text moreTitle;  // the language text of "MORE_STRING" when the record is made

    BarParams copy() const { return *this; }
};

}  // namespace vorn
