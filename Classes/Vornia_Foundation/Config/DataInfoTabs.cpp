// Tab lookups of the configuration record: screen class names, controller-info dictionaries and the
// lists the shell builds its tab bar, drawer, home screens and "More" pages from.
#include "Classes/Vornia_Foundation/Config/ClassNames.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/VornConfigManager.h"
#include "Platform/Foundation/Log.h"

namespace vorn {
namespace {

// Positions in dataList_: hasLoadingPage looks for the splash item at 0, home is at 1 and the tabs
// start at 2. Titles and menu entries count from home instead, so their index i belongs to
// position i + 1.
constexpr std::size_t kHomePosition = 1;
constexpr std::size_t kFirstTabPosition = 2;
// Compared with the templateType that getHomePageStyle reads. Style 1 limits the tab bar to
// kMaxTabs places; style 2 leaves home out of the list.
constexpr std::int64_t kTabBarStyle = 1;
constexpr std::int64_t kHomeContainerStyle = 2;
// Home and More count too, so a cut bar holds home, three tabs and More.
constexpr std::int64_t kMaxTabs = 5;

// The fields that the home item and the tab items both have but their common base lacks.
const Text& customizeTabIdOf(const BaseItem& item) {
    static const Text none;
    if (const auto* tab = dynamic_cast<const TabDataListItem*>(&item)) {
        return tab->customizeTabId;
    }
    if (const auto* home = dynamic_cast<const HomePageDataListItem*>(&item)) {
        return home->customizeTabId;
    }
    return none;
}

const Text& iconURLOf(const BaseItem& item) {
    static const Text none;
    if (const auto* tab = dynamic_cast<const TabDataListItem*>(&item)) {
        return tab->iconURL;
    }
    if (const auto* home = dynamic_cast<const HomePageDataListItem*>(&item)) {
        return home->iconURL;
    }
    return none;
}

const Text& detailUrlOf(const BaseItem& item) {
    static const Text none;
    if (const auto* tab = dynamic_cast<const TabDataListItem*>(&item)) {
        return tab->detailUrl;
    }
    if (const auto* home = dynamic_cast<const HomePageDataListItem*>(&item)) {
        return home->detailUrl;
    }
    return none;
}

bool isHome(const BaseItem& item) {
    return dynamic_cast<const HomePageDataListItem*>(&item) != nullptr;
}

}  // namespace

// --- Items by position -------------------------------------------------------------------------------

std::shared_ptr<HomePageDataListItem> DataInfo::homeItem() const {
    if (dataList_.size() <= kHomePosition) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<HomePageDataListItem>(dataList_[kHomePosition]);
}

std::shared_ptr<TabDataListItem> DataInfo::tabItemAt(std::size_t position) const {
    if (position >= dataList_.size()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<TabDataListItem>(dataList_[position]);
}

// The reference points into the home item, which dataList_ keeps alive once the local pointer is
// gone, so it must not be held across a change of that list.
const std::vector<std::shared_ptr<CustomizeTabsListItem>>& DataInfo::menuEntries() const {
    static const std::vector<std::shared_ptr<CustomizeTabsListItem>> none;
    const auto home = homeItem();
    return home ? home->customizeTabsList : none;
}

// --- Home layout, style and counts -------------------------------------------------------------------

Text DataInfo::getHomePageLayout() const {
    const auto home = homeItem();
    return home ? home->layout : Text();
}

std::int64_t DataInfo::getHomePageLayoutIndex() const {
    return layoutIndex(getHomePageLayout());
}

std::int64_t DataInfo::getHomePageStyle() const {
    return platform::integerValue(templateValue(textOrEmpty(getHomePageLayout()), "templateType"));
}

std::string DataInfo::getHomePageStyleTemplate() const {
    const auto home = homeItem();
    return home ? controllerClassName(home->sysTabName, home->layout) : std::string();
}

// The splash and home places come off unchecked, so an empty list gives -2. The cast has to
// precede the subtraction, because an unsigned size would wrap round.
std::int64_t DataInfo::getTabCount() const {
    return static_cast<std::int64_t>(dataList_.size()) - 2;
}

// Refills barParams_.tabTitles and returns that same vector, so a reference from an earlier call
// sees the new content.
std::vector<std::string>& DataInfo::getAllTabTitles() {
    std::vector<std::string>& titles = barParams_.tabTitles;
    titles.clear();
    for (std::size_t position = kHomePosition; position < dataList_.size(); ++position) {
        const auto* item = dynamic_cast<const BaseItem*>(dataList_[position].get());
        // An entry that is not a BaseItem still adds an empty title; skipping it would shift the
        // later titles against their positions.
        titles.push_back(item ? textOrEmpty(item->tabTitle) : std::string());
    }
    return titles;
}

std::shared_ptr<SplashDataListItem> DataInfo::hasLoadingPage() const {
    return dataList_.empty() ? nullptr : std::dynamic_pointer_cast<SplashDataListItem>(dataList_[0]);
}

std::string DataInfo::getMoreLayoutViewController() const {
    const std::string layout = textOrEmpty(moreLayout);
    const Text effective = layout.empty() || layout == "default" ? Text("layout1") : moreLayout;
    return "Vorn" + controllerClassName(Text("More"), effective);
}

// --- Dictionaries ------------------------------------------------------------------------------------

ControllerInfo DataInfo::moreEntry() const {
    // More stands for no list item, so its id is an empty text and it carries no sysTabNameTag
    // that filterQDTab could act on.
    return ControllerInfoBuilder()
        .addWithDefault("Title", moreTitle)
        .add("Controller", getMoreLayoutViewController())
        .add("TabId", std::string())
        .add("sysTabName", std::string("More"))
        .build();
}

// Needs a home item, since home is used without a null test; getHomePageControllers returns early
// when there is none.
ControllerInfo DataInfo::homeInfo(const Text& title) const {
    const auto home = homeItem();
    return ControllerInfoBuilder()
        .add("Title", title)
        .add("Controller", controllerClassName(home->sysTabName, home->layout))
        .add("TabId", home->customizeTabId)
        .add("sysTabName", home->sysTabName)
        .build();
}

ControllerInfo DataInfo::tabInfoWithDefaults(const TabDataListItem& tab) const {
    return ControllerInfoBuilder()
        .addWithDefault("Title", tab.tabTitle)
        .add("Controller", controllerClassName(tab.sysTabName, tab.layout))
        .addWithDefault("TabId", tab.customizeTabId)
        .add("sysTabName", tab.sysTabName)
        .add("sysTabNameTag", tab.sysTabNameTag)
        .build();
}

// Home takes its layout through getHomePageLayout and gets no sysTabNameTag, so filterQDTab leaves
// its name and controller as built. A tab's tag may still replace both.
ControllerInfo DataInfo::singleTabInfo(const BaseItem& item) const {
    ControllerInfoBuilder builder;
    builder.addWithDefault("Title", item.tabTitle);
    if (isHome(item)) {
        builder.add("Controller", controllerClassName(item.sysTabName, getHomePageLayout()))
            .addWithDefault("TabId", customizeTabIdOf(item))
            .add("sysTabName", item.sysTabName);
    } else {
        builder.add("Controller", controllerClassName(item.sysTabName, item.layout))
            .addWithDefault("TabId", customizeTabIdOf(item))
            .add("sysTabName", item.sysTabName)
            .add("sysTabNameTag", item.sysTabNameTag);
    }
    return filterQDTab(builder.add("iconURL", iconURLOf(item)).build());
}

// A tag that differs from the name wins: sysTabName "A" with tag "B" becomes "B", and the
// controller becomes the class of "B" in "layout1", whatever layout the tab had. Title and TabId
// stay as they are, and an empty tag changes nothing.
ControllerInfo DataInfo::filterQDTab(const ControllerInfo& info) {
    ControllerInfo filtered = info;
    const std::string tag = platform::stringForKey(info, "sysTabNameTag");
    const platform::Dictionary& name = platform::valueForKey(info, "sysTabName");
    if (!tag.empty() && (!name.is_string() || name.get<std::string>() != tag)) {
        filtered["sysTabName"] = tag;
        filtered["Controller"] = controllerClassName(tag, Text("layout1"));
    }
    return filtered;
}

// --- Lists -------------------------------------------------------------------------------------------

ControllerInfoList DataInfo::getHomePageControllers() {
    ControllerInfoList list;
    if (!homeItem()) {
        platform::logLine("configuration: no home item, the tab bar has no entries");
        return list;
    }
    const std::vector<std::string>& titles = getAllTabTitles();
    const std::int64_t style = getHomePageStyle();
    // The home menu, not dataList_, sets the number of places, and its entry 0 stands for home.
    // Seven entries in style 1 give home, positions 2, 3 and 4, then More; getTabMoreControllers
    // goes on with positions 5 to 7.
    auto places = static_cast<std::int64_t>(menuEntries().size());
    const bool cut = style == kTabBarStyle && places > kMaxTabs;
    if (cut) {
        places = kMaxTabs;
    }
    for (std::int64_t i = style == kHomeContainerStyle ? 1 : 0; i < places; ++i) {
        // The menu can name more entries than there are titles, so the index is checked before the
        // read.
        const Text title = static_cast<std::size_t>(i) < titles.size() ? Text(titles[i]) : Text();
        // Has to come before the tab lookup: at i = 4 a cut bar shows More in place of the tab at
        // position 5.
        if (cut && i == kMaxTabs - 1) {
            list.push_back(filterQDTab(moreEntry()));
        } else if (i == 0) {
            list.push_back(filterQDTab(homeInfo(title)));
        } else if (const auto tab = tabItemAt(static_cast<std::size_t>(i) + 1)) {
            list.push_back(
                filterQDTab(ControllerInfoBuilder()
                                .add("Title", title)
                                .add("Controller", controllerClassName(tab->sysTabName, tab->layout))
                                .add("TabId", tab->customizeTabId)
                                .add("sysTabName", tab->sysTabName)
                                .add("sysTabNameTag", tab->sysTabNameTag)
                                .build()));
        } else {
            // A position past the end, or one without a tab item, stops the list here; the entries
            // built so far are still returned.
            platform::logFormat("configuration: the home menu names %d entries but the tab list ends at %d",
                                places, static_cast<std::int64_t>(dataList_.size()));
            break;
        }
    }
    return list;
}

ControllerInfoList DataInfo::getTabMoreControllers() const {
    ControllerInfoList list;
    const auto entries = menuEntries().size();
    const std::size_t first = (getHomePageStyle() == kHomeContainerStyle ? 5 : 4) + 1;
    // Menu entry i sits at position i + 1, so the last one is at position entries, hence the <=.
    // The second bound covers a menu longer than the list.
    for (std::size_t position = first; position <= entries && position < dataList_.size(); ++position) {
        if (const auto tab = tabItemAt(position)) {
            list.push_back(filterQDTab(tabInfoWithDefaults(*tab)));
        }
    }
    return list;
}

// Here places counts tabs without home. Six tabs in four places give positions 2, 3 and 4, then
// More; four tabs in four places are listed without More.
ControllerInfoList DataInfo::getHomeControllersWithMore(std::int64_t places) const {
    ControllerInfoList list;
    const std::int64_t tabs = getTabCount();
    if (places < 1 || tabs < 1) {
        return list;
    }
    const bool withMore = tabs > places;
    const std::int64_t shown = withMore ? places - 1 : tabs;
    for (std::int64_t i = 0; i < shown; ++i) {
        if (const auto tab = tabItemAt(kFirstTabPosition + static_cast<std::size_t>(i))) {
            list.push_back(filterQDTab(tabInfoWithDefaults(*tab)));
        }
    }
    if (withMore) {
        list.push_back(filterQDTab(moreEntry()));
    }
    return list;
}

// Continues getHomeControllersWithMore for the same places: with four places and six tabs it
// starts at position 5, where that list stopped. The two only complement each other when there are
// more tabs than places; with exactly four tabs, position 5 is in both.
ControllerInfoList DataInfo::getMoreControllersWithMore(std::int32_t places) const {
    ControllerInfoList list;
    // places is widened before 1 is added, so the largest 32-bit value cannot overflow, and the
    // lower bound is applied while still signed, because a negative number cast to size_t would be
    // huge.
    const auto first =
        static_cast<std::size_t>(std::max<std::int64_t>(kFirstTabPosition, std::int64_t{places} + 1));
    for (std::size_t position = first; position < dataList_.size(); ++position) {
        if (const auto tab = tabItemAt(position)) {
            list.push_back(filterQDTab(tabInfoWithDefaults(*tab)));
        }
    }
    return list;
}

// One place would go to More alone, so the list starts at position 2 and takes in the tab items
// from there to the end.
ControllerInfoList DataInfo::getHomeControllers() const {
    return getMoreControllersWithMore(1);
}

// --- Single-tab lookups ------------------------------------------------------------------------------

const BaseItem* DataInfo::findFromPosition(std::size_t first,
                                           const std::function<bool(const BaseItem&)>& matches,
                                           std::size_t* foundAt) const {
    // The lowest matching position wins when ids or names repeat. Null entries and those that are
    // not a BaseItem are passed over. The returned pointer belongs to dataList_, and foundAt is
    // left untouched when nothing matches.
    for (std::size_t position = first; position < dataList_.size(); ++position) {
        const auto* item = dynamic_cast<const BaseItem*>(dataList_[position].get());
        if (item && matches(*item)) {
            if (foundAt) {
                *foundAt = position;
            }
            return item;
        }
    }
    return nullptr;
}

std::optional<ControllerInfo> DataInfo::getControllerInfo(std::int64_t position) const {
    if (position < 0) {
        return std::nullopt;
    }
    // The unsigned cast relies on the negative test above. 0 means home, and 3 reads dataList_[4].
    const std::size_t listPosition = position == 0 ? kHomePosition : static_cast<std::size_t>(position) + 1;
    if (listPosition >= dataList_.size()) {
        return std::nullopt;
    }
    const auto* item = dynamic_cast<const BaseItem*>(dataList_[listPosition].get());
    if (!item) {
        return std::nullopt;
    }
    return singleTabInfo(*item);
}

namespace {

// The predicate holds a reference to the id, so it must not outlive the caller's string. An item
// whose id is absent matches nothing, not even an empty tabId.
auto hasTabId(const std::string& tabId) {
    return [&tabId](const BaseItem& item) {
        return customizeTabIdOf(item) == tabId;
    };
}

auto hasModuleName(const std::string& moduleName) {
    return [&moduleName](const BaseItem& item) {
        return item.sysTabName == moduleName;
    };
}

}  // namespace

std::optional<ControllerInfo> DataInfo::getControllerInfoByTabID(const std::string& tabId) const {
    const BaseItem* item = findFromPosition(kHomePosition, hasTabId(tabId));
    return item ? std::optional(singleTabInfo(*item)) : std::nullopt;
}

// Starts behind home, so an id found only at position 1 gives no result here, though
// getControllerInfoByTabID would find it.
std::optional<ControllerInfo> DataInfo::getTabNameByTabId(const std::string& tabId) const {
    const BaseItem* item = findFromPosition(kFirstTabPosition, hasTabId(tabId));
    return item ? std::optional(singleTabInfo(*item)) : std::nullopt;
}

std::optional<ControllerInfo> DataInfo::getFirstTabInfoByTabName(const std::string& moduleName) const {
    const BaseItem* item = findFromPosition(kHomePosition, hasModuleName(moduleName));
    return item ? std::optional(singleTabInfo(*item)) : std::nullopt;
}

std::optional<ControllerInfo> DataInfo::getFirstTabInfoByTabNameOrTag(const std::string& nameOrTag) const {
    // Name and tag are tested together on each item, so a tag match at position 2 beats a name
    // match at position 3.
    const BaseItem* item = findFromPosition(kHomePosition, [&](const BaseItem& candidate) {
        return candidate.sysTabName == nameOrTag || candidate.sysTabNameTag == nameOrTag;
    });
    return item ? std::optional(singleTabInfo(*item)) : std::nullopt;
}

Text DataInfo::getFirstTabTitleByTabName(const std::string& moduleName) const {
    const BaseItem* item = findFromPosition(kHomePosition, hasModuleName(moduleName));
    // No match gives a present but empty text, while a matched item without a title gives an
    // absent one.
    return item ? item->tabTitle : Text(std::string());
}

Text DataInfo::getTabIdBySysTabName(const std::string& moduleName) const {
    const BaseItem* item = findFromPosition(kFirstTabPosition, hasModuleName(moduleName));
    return item ? customizeTabIdOf(*item) : Text();
}

std::optional<std::vector<std::string>> DataInfo::getTabIdListBySysTabName(
    const std::string& moduleName) const {
    std::vector<std::string> ids;
    for (std::size_t position = kFirstTabPosition; position < dataList_.size(); ++position) {
        const auto* item = dynamic_cast<const BaseItem*>(dataList_[position].get());
        if (item && item->sysTabName == moduleName) {
            // A matching tab without an id adds an empty string, so the size equals the number of
            // matches. No match at all gives nullopt, not an empty list.
            ids.push_back(textOrEmpty(customizeTabIdOf(*item)));
        }
    }
    return ids.empty() ? std::nullopt : std::optional(ids);
}

Text DataInfo::getLayoutByTabId(const std::string& tabId) const {
    const BaseItem* item = findFromPosition(kHomePosition, hasTabId(tabId));
    return item ? item->layout : Text();
}

std::int64_t DataInfo::getTabLayoutIndex(const std::string& tabId) const {
    const BaseItem* item = findFromPosition(kHomePosition, hasTabId(tabId));
    if (!item) {
        return -1;
    }
    return isHome(*item) ? getHomePageLayoutIndex() : layoutIndex(item->layout);
}

// The answer is an index into dataList_: 1 for home, 2 for the first tab. getTabId, getTabTitle
// and getControllerInfo take a position one lower, so an answer of 3 goes with their 2.
std::int64_t DataInfo::getTabLayoutPosition(const std::string& tabId) const {
    std::size_t position = 0;
    return findFromPosition(kHomePosition, hasTabId(tabId), &position) ? static_cast<std::int64_t>(position)
                                                                       : -1;
}

Text DataInfo::getDetailLayout(const std::string& tabId) const {
    // The detail URL is part of the match: of two items with the same id, one without it is passed
    // over in favour of a later one that has it.
    const BaseItem* item = findFromPosition(kHomePosition, [&](const BaseItem& candidate) {
        return customizeTabIdOf(candidate) == tabId && detailUrlOf(candidate).has_value();
    });
    if (!item) {
        return std::nullopt;
    }
    return detailControllerClassName(item->sysTabName, item->layout, bareImageName(detailUrlOf(*item)));
}

Text DataInfo::getTabId(std::int64_t position) const {
    // The negative test must come first: the cast turns -1 into the largest size_t, adding 1 wraps
    // it to 0, and a non-empty list would then answer from position 0.
    if (position < 0 || static_cast<std::size_t>(position) + 1 >= dataList_.size()) {
        return std::nullopt;
    }
    const auto* item = dynamic_cast<const BaseItem*>(dataList_[static_cast<std::size_t>(position) + 1].get());
    return item ? customizeTabIdOf(*item) : Text();
}

Text DataInfo::getTabTitle(std::int64_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) + 1 >= dataList_.size()) {
        return std::nullopt;
    }
    const auto* item = dynamic_cast<const BaseItem*>(dataList_[static_cast<std::size_t>(position) + 1].get());
    return item ? item->tabTitle : Text();
}

}  // namespace vorn
