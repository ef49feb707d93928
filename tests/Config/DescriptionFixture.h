// A small application bundle for configuration tests: the template profile, the language tables and a
// data description built per test.
#pragma once

#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {

using platform::Dictionary;

// Tests put a description together with the static builders, hand it to parse(), and compare the
// resulting lists as plain names through modules(). The builders only return values, so a test can
// alter an entry before passing it on.
class DescriptionTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        platform::writePropertyList(bundle_.file("multilanguage-chn_simplify.plist"),
                                    {{"MORE_STRING", "更多"}});
        // Gives a templateType to three layouts only. The "layout1" that tab() uses is not among
        // them, so a home layout passed to description() should be one of these if the test
        // depends on its type.
        platform::writePropertyList(bundle_.file("config.plist"), {{"Templates",
                                                                    {{"layout16", {{"templateType", 1}}},
                                                                     {"layout20", {{"templateType", 2}}},
                                                                     {"layout15", {{"templateType", 3}}}}}});
        useBundle(bundle_.path());
    }

    // A tab entry of "dataList".
    static Dictionary tab(const std::string& module, const std::string& id, const std::string& title = "",
                          const std::string& tag = "") {
        // The title falls back to the module name, and an empty tag leaves the key out altogether,
        // so the parser meets a missing tag and not an empty one.
        Dictionary entry = {{"sysTabName", module}, {"layout", "layout1"}, {"customizeId", id}};
        if (!tag.empty()) {
            entry["sysTabNameTag"] = tag;
        }
        entry["data"] = {{"tabTitle", title.empty() ? module : title}};
        return entry;
    }

    // The same id goes by another key here: "ID" in the menu, "customizeId" in the tab entry. The
    // title also sits directly in the entry, not under "data".
    static Dictionary menuEntry(const std::string& module, const std::string& id,
                                const std::string& icon = "") {
        Dictionary entry = {{"sysTabName", module}, {"ID", id}, {"tabTitle", module}};
        if (!icon.empty()) {
            entry["iconURL"] = icon;
        }
        return entry;
    }

    // A home of `layout` whose menu lists the home and every tab, followed by `tabs`.
    static Dictionary description(const std::string& layout, const std::vector<Dictionary>& tabs,
                                  std::size_t menuEntries = SIZE_MAX) {
        Dictionary menu = Dictionary::array();
        menu.push_back(menuEntry("Home-Page", "1"));
        // The limit counts the home entry: with three tabs and a limit of 3, the menu holds the
        // home and the first two tabs, while the data list below still gets all three. The home is
        // added before the check, so it is there even for a limit of 0.
        for (std::size_t i = 0; i < tabs.size() && menu.size() < menuEntries; ++i) {
            menu.push_back(menuEntry(platform::stringForKey(tabs[i], "sysTabName"),
                                     platform::stringForKey(tabs[i], "customizeId")));
        }
        // The order is fixed: splash, home, then the tabs as given. The splash entry has no
        // sysTabName, and the home has the id "1" that its menu entry uses.
        Dictionary list = {
            {{"filePath", "splash"}, {"data", {{"interval", "3"}}}},
            {{"sysTabName", "Home-Page"},
             {"layout", layout},
             {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}, {"customizeTabsList", menu}}}}};
        for (const Dictionary& entry : tabs) {
            list.push_back(entry);
        }
        return {{"tomcatUrl", "shop.example.com"}, {"dataList", list}};
    }

    // The description is written to the place in the bundle where the parser looks for it, so each
    // test goes through the real reading of the file and not only through the record building.
    std::shared_ptr<DataInfo> parse(const Dictionary& data) {
        bundle_.write("projectinfo.bundle/doc/data.info", data.dump());
        return VornProjectInfoParser::parseDataInfo();
    }

    static std::vector<std::string> modules(const ConfigItemList& list) {
        std::vector<std::string> names;
        for (const auto& item : list) {
            const auto* base = dynamic_cast<const BaseItem*>(item.get());
            // A splash entry is not a BaseItem, so the cast gives null and a placeholder takes its
            // place. The result thus has one name per entry, and positions can be compared
            // directly.
            names.push_back(base ? textOrEmpty(base->sysTabName) : "<splash>");
        }
        return names;
    }

    // For lists already typed as tabs no cast is needed, but each entry is dereferenced at once,
    // so none may be null. A missing name shows as an empty text.
    static std::vector<std::string> modules(const std::vector<std::shared_ptr<TabDataListItem>>& list) {
        std::vector<std::string> names;
        for (const auto& item : list) {
            names.push_back(textOrEmpty(item->sysTabName));
        }
        return names;
    }
};

}  // namespace vorn::testing
