// Per-module lookups: how a module reaches a visible or hidden entry under its fixed module name.
#include "Classes/Vornia_Foundation/Config/ClassNames.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Platform/Foundation/Log.h"

namespace vorn {
namespace {

constexpr bool kSpecialList = true;
constexpr bool kDataList = false;
// Positions 0 and 1 belong to the splash and home items, so a search over tabs starts behind them.
constexpr std::size_t kFirstTabPosition = 2;

}  // namespace

// Walks one list from `first` and builds the dictionary from the first match, so list order
// decides between several candidates. The layout is fixed to "layout1", whatever the item's own
// layout is: the tag "Flexi-Form" gives "Flexi_FormLayout1ViewController". An item matched by name
// without a tag gets an empty "Controller", and its dictionary ends before "sysTabNameTag".
ControllerInfo DataInfo::moduleLookup(bool inSpecialList, std::size_t first, const std::string& moduleName,
                                      bool alsoCategoryTag) const {
    const auto matches = [&](const TabDataListItem& item) {
        // A missing tag or name compares unequal to every text, so such fields need no check of
        // their own.
        return item.sysTabNameTag == moduleName || item.sysTabName == moduleName ||
               (alsoCategoryTag && item.sysTabNameTag == "CategoryLevel1");
    };
    // This plain pointer is used after the local `tab` is gone, so it relies on the list still
    // holding the item while the dictionary is built.
    const TabDataListItem* found = nullptr;
    if (inSpecialList) {
        for (std::size_t i = first; i < specialList_.size() && !found; ++i) {
            if (specialList_[i] && matches(*specialList_[i])) {
                found = specialList_[i].get();
            }
        }
    } else {
        for (std::size_t position = first; position < dataList_.size() && !found; ++position) {
            const auto tab = tabItemAt(position);
            // Positions that hold no tab item are passed over rather than ending the search.
            if (tab && matches(*tab)) {
                found = tab.get();
            }
        }
    }
    if (!found) {
        return ControllerInfo::object();
    }
    // The screen comes from the tag: an entry matched by its module name alone has no screen here.
    return ControllerInfoBuilder()
        .addWithDefault("Title", found->tabTitle)
        .add("Controller", controllerClassName(found->sysTabNameTag, Text("layout1")))
        .addWithDefault("TabId", found->customizeTabId)
        .add("sysTabName", found->sysTabName)
        .add("sysTabNameTag", found->sysTabNameTag)
        .build();
}

ControllerInfo DataInfo::getQDAdvertisingH_Photo_Info_Tab_Level1() const {
    std::vector<std::string> hidden;
    for (const auto& item : specialList_) {
        hidden.push_back(textOrEmpty(item->sysTabName));
    }
    // Writes the names of the hidden items as one line, such as "(A, B)"; an item without a name
    // leaves an empty place between the commas.
    platform::logFormat("%@", "(" + platform::join(hidden, ", ") + ")");
    return moduleLookup(kSpecialList, 0, "QDAdvertisingH_Photo_Info_Tab_Level1");
}

ControllerInfo DataInfo::getQDAdvertisingZ_Photo_Info_Tab_Level1() const {
    return moduleLookup(kSpecialList, 0, "QDAdvertisingZ_Photo_Info_Tab_Level1");
}

ControllerInfo DataInfo::getQDPhoto_H_Info_Tab_Level2() const {
    return moduleLookup(kSpecialList, 0, "QDPhoto_H_Info_Tab_Level2");
}

ControllerInfo DataInfo::getQDPhoto_Z_Info_Tab_Level2() const {
    return moduleLookup(kSpecialList, 0, "QDPhoto_Z_Info_Tab_Level2");
}

ControllerInfo DataInfo::getWJMarketModuleProductList() const {
    return moduleLookup(kSpecialList, 0, "WJMarketModuleProductList");
}

ControllerInfo DataInfo::getQDAbout_Merchant() const {
    return moduleLookup(kSpecialList, 0, "QDAbout_Merchant");
}

ControllerInfo DataInfo::getQDPhoto_Info_Post_Tab() const {
    // Searched from the second hidden item: the first one is never matched.
    return moduleLookup(kSpecialList, 1, "QDPhoto_Info_Post_Tab");
}

ControllerInfo DataInfo::getQDPhone_About_Merchant() const {
    return moduleLookup(kSpecialList, 0, "QDPhone_About_Merchant");
}

ControllerInfo DataInfo::getQDApplyFor_About_Merchant() const {
    return moduleLookup(kSpecialList, 0, "QDApplyFor_About_Merchant");
}

ControllerInfo DataInfo::getQuonPhoto_H_Info_Tab_Level2() const {
    ControllerInfo found = moduleLookup(kSpecialList, 0, "QuonPhoto_H_Info_Tab_Level2");
    // "Title" is added first and has a default, so a match is never empty and an empty dictionary
    // here means no match. Only the home layout "layout16" goes on to search the visible tabs; a
    // missing layout compares unequal and stays with the empty result.
    if (found.empty() && getHomePageLayout() == "layout16") {
        found = moduleLookup(kDataList, kFirstTabPosition, "QuonPhoto_H_Info_Tab_Level2");
    }
    return found;
}

// Searches the hidden items only; there is no second search of the visible tabs, whatever the home
// layout.
ControllerInfo DataInfo::getQuonAdvertisingH_Photo_Info_Tab_Level1() const {
    return moduleLookup(kSpecialList, 0, "QuonAdvertisingH_Photo_Info_Tab_Level1");
}

ControllerInfo DataInfo::getQuonProductList() const {
    // The category tag counts as a match equal to the module name, so whichever item stands first
    // in the list wins. An item found through the tag gets the screen
    // "CategoryLevel1Layout1ViewController", since the class name is formed from the tag.
    return moduleLookup(kDataList, kFirstTabPosition, "QuonProductList", /*alsoCategoryTag=*/true);
}

ControllerInfo DataInfo::getFlexi_Form() const {
    // The module name is compared with its hyphen; the underscore appears only in the class name
    // formed afterwards.
    return moduleLookup(kDataList, kFirstTabPosition, "Flexi-Form");
}

ControllerInfo DataInfo::getWJMarketModuleOrder() const {
    return moduleLookup(kSpecialList, 0, "WJMarketModuleOrder");
}

ControllerInfo DataInfo::getQuonAbout_Merchant() const {
    return moduleLookup(kDataList, kFirstTabPosition, "QuonAbout_Merchant");
}

ControllerInfo DataInfo::getQuonPhoto_Info_Post_Tab() const {
    return moduleLookup(kDataList, kFirstTabPosition, "QuonPhoto_Info_Post_Tab");
}

ControllerInfo DataInfo::getQuonforum() const {
    return moduleLookup(kDataList, kFirstTabPosition, "Quonforum");
}

ControllerInfo DataInfo::getQuonApplyFor_About_Merchant() const {
    // This one is looked up among the hidden items, while the three lookups above search the
    // visible tabs, so moving an entry between the lists changes which of them find it.
    return moduleLookup(kSpecialList, 0, "QuonApplyFor_About_Merchant");
}

}  // namespace vorn
