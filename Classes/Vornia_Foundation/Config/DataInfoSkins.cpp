// Bar, skin and home-menu lookups of the configuration record.
#include "Classes/Vornia_Foundation/Config/BundleImages.h"
#include "Classes/Vornia_Foundation/Config/ClassNames.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr std::int64_t kHomeContainerStyle = 2;

// The selected picture is the normal one with "c" added before the extension: "icon-0061.png"
// pairs with "icon-0061c.png".
IconPair iconPair(const Text& iconURL) {
    const std::string name = bareImageName(iconURL);
    return {name,
            platform::format("%@c.%@", platform::deletingPathExtension(name), platform::pathExtension(name))};
}

bool isBlankText(const Text& text) {
    return platform::isBlank(textOrEmpty(text));
}

// A name other than blank or "default" is looked up only in `folder`: if the bundle lacks that
// picture the answer is none, with no return to the skin's picture.
std::optional<std::string> tabBarPicture(const Text& field, std::string_view folder,
                                         const std::string& skinPicture, std::int64_t homeLayoutIndex) {
    const std::string name = bareImageName(field);
    if (!platform::isBlank(name) && name != "default") {
        return bundleImagePath(name, folder);
    }
    return bundleImagePath(skinPicture, skinImageFolder(homeLayoutIndex, skinPicture));
}

std::string describe(const std::vector<IconPair>& icons) {
    std::vector<std::string> pairs;
    for (const IconPair& pair : icons) {
        pairs.push_back("(" + pair.normal + ", " + pair.selected + ")");
    }
    return "(" + platform::join(pairs, ", ") + ")";
}

}  // namespace

std::string skinImageFolder(std::int64_t homeLayoutIndex, const std::string& fileName) {
    // Pads layouts 0 to 99 to three digits: 5 gives "005" and 16 gives "016".
    const std::string number = platform::format(homeLayoutIndex <= 9 ? "00%d" : "0%d", homeLayoutIndex);
    const std::string candidate = platform::format("css/skin-%@/images", number);
    // Only the skin folder is probed; "css" is answered unchecked, so the caller's own lookup
    // there can still give none.
    return bundleImagePath(fileName, candidate) ? candidate : "css";
}

void DataInfo::initBarParams() {
    const auto home = homeItem();
    if (!home) {
        platform::logLine("configuration: no home item, the bar parameters keep their defaults");
        return;
    }
    // Titles show only for the exact text "false"; a missing value compares unequal and hides
    // them.
    barParams_.showTitle = home->hideFont == "false";
    barParams_.logo = bareImageName(home->logo);
    for (const auto& entry : home->customizeTabsList) {
        // Pairs are appended in menu order to whatever the list already holds, so a second call
        // would add the icons again.
        barParams_.barImageParams.push_back(iconPair(entry->iconURL));
    }
}

std::optional<std::string> DataInfo::getTabBarNormalBackground() const {
    return tabBarPicture(tabBar, "homepage/tabBar", "tab-bar-bg.png", getHomePageLayoutIndex());
}

std::optional<std::string> DataInfo::getTabBarSelectedBackgorund() const {
    return tabBarPicture(currentTabBar, "homepage/currentTabBar", "tab-bar-over.png",
                         getHomePageLayoutIndex());
}

std::string DataInfo::getTabBarTextColor() {
    if (isBlankText(tabBarFont)) {
        // The default is written back into the field, which is why this getter is not const; it
        // also makes sure the dereference below has a value.
        tabBarFont = "#ffffff";
    }
    return *tabBarFont;
}

std::string DataInfo::getNavigationBarLogo() {
    const auto home = homeItem();
    // Refreshes the stored logo as well as answering it; without a home item the logo becomes the
    // empty text.
    barParams_.logo = bareImageName(home ? home->logo : Text());
    return *barParams_.logo;
}

bool DataInfo::isHomePageTextHidden() const {
    const auto home = homeItem();
    return home && platform::boolValueOfText(textOrEmpty(home->hideFont));
}

Text DataInfo::getHomePageTextColor() const {
    const auto home = homeItem();
    return home ? home->menuColor : Text();
}

std::string DataInfo::getHomePageBackground() const {
    const auto home = homeItem();
    return bareImageName(home ? home->backgroundImg : Text());
}

std::string DataInfo::getHomePageMenuBackground() const {
    const auto home = homeItem();
    return bareImageName(home ? home->menuBackground : Text());
}

Text DataInfo::getTabBackground(const std::string& customizeId) const {
    for (const auto& entry : menuEntries()) {
        if (entry->ID == customizeId) {
            return entry->backGround;
        }
    }
    // An unknown ID gives the empty text, whereas a matching entry without a background gives
    // none.
    return std::string();
}

std::vector<IconPair> DataInfo::getHomePageMenuIcons() const {
    std::vector<IconPair> icons;
    for (const auto& entry : menuEntries()) {
        icons.push_back(iconPair(entry->iconURL));
    }
    return icons;
}

// Puts the "More" icon at the 1-based `place` without shortening the list, so entries behind it
// stay in the result. In the home container style entry 0 is left out first. With 8 entries and
// place 5, the container shows entries 1 to 4 before "More", and other styles show entries 0 to 3.
std::vector<IconPair> DataInfo::getHomePageMenuIconsWithMore(std::int64_t place) const {
    const auto& entries = menuEntries();
    const auto count = static_cast<std::int64_t>(entries.size());
    const bool container = getHomePageStyle() == kHomeContainerStyle;
    std::vector<IconPair> icons;
    for (std::size_t i = container ? 1 : 0; i < entries.size(); ++i) {
        icons.push_back(iconPair(entries[i]->iconURL));
    }
    const bool withMore = container ? place < count + 1 : place < count;
    // The comparison with `icons.size()` keeps the index in range; in the container style the list
    // is one shorter than the entries.
    if (withMore && place >= 1 && static_cast<std::size_t>(place) <= icons.size()) {
        icons[static_cast<std::size_t>(place) - 1] = iconPair(moreIcon);
    }
    platform::logFormat("menuIcons = ===== %@", describe(icons));
    return icons;
}

std::vector<IconPair> DataInfo::getMoreMenuIcons(std::int32_t place) const {
    const auto& entries = menuEntries();
    // Continues where the icons before "More" stop: for place 5 the container starts at entry 5
    // and other styles at entry 4. Widening before the subtraction keeps the smallest 32-bit place
    // from overflowing.
    const std::int64_t first = getHomePageStyle() == kHomeContainerStyle ? place : std::int64_t{place} - 1;
    std::vector<IconPair> icons;
    // A negative start is raised to 0, since the conversion to an unsigned index would otherwise
    // make it huge and give an empty list.
    for (auto i = static_cast<std::size_t>(std::max<std::int64_t>(first, 0)); i < entries.size(); ++i) {
        icons.push_back(iconPair(entries[i]->iconURL));
    }
    return icons;
}

std::vector<std::string> DataInfo::getHomePageMenuTitles() const {
    std::vector<std::string> titles;
    for (const auto& entry : menuEntries()) {
        // A blank title still takes its place as an empty text, so titles keep the same positions
        // as the menu entries.
        titles.push_back(isBlankText(entry->tabTitle) ? std::string() : *entry->tabTitle);
    }
    return titles;
}

std::vector<std::string> DataInfo::getHomePageMenuTitlesWithMore(std::int64_t place) const {
    std::vector<std::string> titles = getHomePageMenuTitles();
    // "More" replaces a title only when further titles follow it: with 6 titles and place 5 index
    // 4 changes, with 5 titles nothing does.
    if (place >= 1 && static_cast<std::size_t>(place) < titles.size()) {
        titles[static_cast<std::size_t>(place) - 1] = textOrEmpty(moreTitle);
    }
    return titles;
}

}  // namespace vorn
