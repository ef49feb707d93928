/*
 * Turns the JSON description files of the project bundle into the records the application is
 * configured from. Each parse method reads its file through readDescription, which yields either a
 * JSON object or a sentence saying why there is none, and then copies the fields over one by one.
 * For the data description, the bar values are applied first, and fillLists then builds the
 * splash, home and tab items in the order of the entries. The two tabOnlyForBackend methods decide
 * by module name and home layout which tabs and menu entries stay out of sight.
 */
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"

#include <algorithm>
#include <initializer_list>

#include "Classes/Vornia_Foundation/Config/BarHeight.h"
#include "Classes/Vornia_Foundation/Config/ClassNames.h"
#include "Classes/Vornia_Foundation/Config/DescriptionFields.h"
#include "Classes/Vornia_Foundation/Config/PaymentKeyDecryption.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

using platform::Dictionary;

// The largest description file read: far above what any project's description holds.
constexpr std::uintmax_t kLargestDescription = 64 * 1024 * 1024;

// A description file ("doc/data") as a JSON object, or why it cannot serve as one.
struct DescriptionReading {
    // Set on success; otherwise `problem` holds the reason.
    std::optional<Dictionary> object;
    std::string problem;  // names the file
    // Set apart from the other failures so that parsePasswordInfo can pass over an absent file in
    // silence and still log a broken one.
    bool missing = false;
};

DescriptionReading readDescription(std::string_view name) {
    const auto project = platform::Bundle::mainBundle().projectInfoBundle();
    const auto path = project ? project->pathForResource(name, "info") : std::nullopt;
    if (!path) {
        return {.problem = "projectinfo.bundle/" + std::string(name) + ".info is missing", .missing = true};
    }
    const std::string& shown = *path;
    const platform::FileReading file =
        platform::FileManager::defaultManager().readStoredFile(*path, kLargestDescription);
    // Every outcome but Read returns here, so the code below can rely on file.bytes. Refused and
    // Failed leave `missing` unset, which gets them logged even for the optional password
    // description.
    switch (file.outcome) {
        case platform::FileReading::Outcome::Read:
            break;
        case platform::FileReading::Outcome::Missing:
            return {.problem = shown + " is missing", .missing = true};
        case platform::FileReading::Outcome::Refused:
        case platform::FileReading::Outcome::Failed:
            return {.problem = file.problem};
    }
    // A blank file would fail the parse too, but then the message would speak of truncated text.
    if (platform::isBlank(file.bytes)) {
        return {.problem = shown + " is empty"};
    }
    // Looked for before the parse so that the message can give the position: a NUL as the fifth
    // byte is reported as byte 4, since find counts from 0.
    if (const auto nul = file.bytes.find('\0'); nul != std::string::npos) {
        return {.problem =
                    platform::format("%@ is no JSON text: it holds a NUL byte (at byte %d)", shown, nul)};
    }
    Dictionary parsed = platform::parseJson(file.bytes);
    // The parser reports failure through a discarded value, which must be tested before the type
    // is asked for. It does not tell bad syntax from excessive nesting, so the message names both.
    if (parsed.is_discarded()) {
        return {.problem = platform::format("%@ is no JSON text (truncated, or not JSON at all), or it nests "
                                            "deeper than %d levels",
                                            shown, platform::kMaxJsonNestingDepth)};
    }
    // The callers look fields up by key, so a valid JSON array, string or number is turned down as
    // well.
    if (!parsed.is_object()) {
        return {.problem = shown + " holds JSON that is no object"};
    }
    return {.object = std::move(parsed)};
}

// A description file the application needs, or none, with a log line saying why (and `problem` told it).
std::optional<Dictionary> readNeededDescription(std::string_view name, std::string* problem) {
    DescriptionReading reading = readDescription(name);
    if (!reading.object) {
        // Logged first, because the text is moved into `problem` afterwards.
        platform::logFormat("project description: %@", reading.problem);
        if (problem != nullptr) {
            *problem = std::move(reading.problem);
        }
    }
    return std::move(reading.object);
}

// True when either the tag or the name equals one of the modules. The comparison is of the whole
// text, so a longer name that merely starts with a module's name does not match.
bool namedIn(const Text& tag, const Text& name, std::initializer_list<std::string_view> modules) {
    return std::any_of(modules.begin(), modules.end(),
                       [&](std::string_view module) { return tag == module || name == module; });
}

// The product list is known to the lookups under its tag "CategoryLevel1".
Text taggedModule(const Dictionary& entry) {
    const Text tag = descriptionText(entry, "sysTabNameTag");
    return tag == "QuonProductList" ? Text("CategoryLevel1") : tag;
}

bool isBlankText(const Text& text) {
    return platform::isBlank(textOrEmpty(text));
}

// Each of the three values is replaced on its own and only by a text that is not blank, so a
// description that gives just a title leaves the layout and icon already in `info` as they were.
void applyMoreEntry(DataInfo& info, const Dictionary& description) {
    const Dictionary* more = descriptionObject(description, "moreLayout");
    if (!more || more->empty()) {
        return;
    }
    if (const Dictionary* layout = descriptionObject(*more, "tabLayoutVO"); layout && !layout->empty()) {
        // The layout of the "more" entry is the folder of its nested layout record, not a field of
        // the entry itself.
        if (const Text folder = descriptionText(*layout, "folder"); !isBlankText(folder)) {
            info.moreLayout = folder;
        }
    }
    if (const Text title = descriptionText(*more, "tabTitle"); !isBlankText(title)) {
        info.moreTitle = title;
    }
    if (const Text icon = descriptionText(*more, "iconURL"); !isBlankText(icon)) {
        info.moreIcon = bareImageName(icon);
    }
}

// Values the description leaves out keep what `info` already holds. For backItem and tintColor the
// presence of the key decides, so a key that is present replaces the value whatever it holds; for
// the heights it is barHeight's verdict that decides.
void applyBarValues(DataInfo& info, const Dictionary& description) {
    if (platform::hasKey(description, "backItem")) {
        info.backItem = bareImageName(descriptionText(description, "backItem"));
    }
    if (platform::hasKey(description, "tintColor")) {
        info.tintColor = descriptionText(description, "tintColor");
    }
    // The second argument names the value for barHeight's messages. A height that is turned down
    // leaves the bar parameter untouched.
    if (const auto height = barHeight(platform::valueForKey(description, "tabBarHeight"),
                                      "project description: tabBarHeight")) {
        info.getBarParams().tabBarHeight = *height;
    }
    if (const auto height = barHeight(platform::valueForKey(description, "navigationBarHeight"),
                                      "project description: navigationBarHeight")) {
        info.getBarParams().navigationBarheight = *height;
    }
}

// Draws on two levels of the splash entry: the picture path sits on the entry itself, all other
// values in its "data" object.
std::shared_ptr<SplashDataListItem> makeSplash(const Dictionary& entry, const Dictionary& data) {
    auto splash = std::make_shared<SplashDataListItem>();
    splash->filePath = descriptionText(entry, "filePath");
    splash->location = descriptionText(data, "location");
    splash->url = descriptionText(data, "url");
    splash->animationLength = descriptionText(data, "animationLength");
    splash->intervalSplash = descriptionText(data, "interval");
    if (const Dictionary* animation = descriptionList(data, "animation")) {
        // The elements are taken over unchecked, in their order; whoever uses them must check
        // their form.
        for (const Dictionary& element : *animation) {
            splash->animation.push_back(element);
        }
    }
    return splash;
}

// Leaves tabId unset, as the description has no such field.
TabLayoutVO makeTabLayout(const Dictionary& object) {
    TabLayoutVO layout;
    layout.fileName = descriptionText(object, "fileName");
    layout.folder = descriptionText(object, "folder");
    layout.ID = descriptionText(object, "ID");
    layout.imageURL = descriptionText(object, "imageURL");
    layout.layoutFilePath = descriptionText(object, "layoutFilePath");
    layout.layoutName = descriptionText(object, "layoutName");
    layout.maxCount = descriptionText(object, "maxCount");
    layout.pic1 = descriptionText(object, "pic1");
    layout.picSize = descriptionText(object, "picSize");
    layout.sort = descriptionText(object, "sort");
    return layout;
}

// Field names match the description's keys but for isActive, which is read from "active".
TabsVO makeTabs(const Dictionary& object) {
    TabsVO tabs;
    tabs.isActive = descriptionText(object, "active");
    tabs.backGround = descriptionText(object, "backGround");
    tabs.content_CN = descriptionText(object, "content_CN");
    tabs.content_EN = descriptionText(object, "content_EN");
    tabs.defaultDisplay = descriptionText(object, "defaultDisplay");
    tabs.folder = descriptionText(object, "folder");
    tabs.functionName = descriptionText(object, "functionName");
    tabs.iconURL = descriptionText(object, "iconURL");
    tabs.ID = descriptionText(object, "ID");
    tabs.industryId = descriptionText(object, "industryId");
    tabs.isAdded = descriptionText(object, "isAdded");
    tabs.isAvailable = descriptionText(object, "isAvailable");
    tabs.isShared = descriptionText(object, "isShared");
    tabs.layoutID = descriptionText(object, "layoutID");
    tabs.maxInstance = descriptionText(object, "maxInstance");
    tabs.multiSelect = descriptionText(object, "multiSelect");
    tabs.previewImage = descriptionText(object, "previewImage");
    tabs.projectId = descriptionText(object, "projectId");
    tabs.sort = descriptionText(object, "sort");
    tabs.sysTabName = descriptionText(object, "sysTabName");
    tabs.tabName = descriptionText(object, "tabName");
    tabs.tabTitle = descriptionText(object, "tabTitle");
    tabs.tabType = descriptionText(object, "tabType");
    tabs.templateId = descriptionText(object, "templateId");
    tabs.tips = descriptionText(object, "tips");
    return tabs;
}

// Builds the entry with its two nested records. It does not judge whether the entry is to be
// shown; makeHome does that with the finished entry.
std::shared_ptr<CustomizeTabsListItem> makeMenuEntry(const Dictionary& object) {
    auto entry = std::make_shared<CustomizeTabsListItem>();
    entry->isActive = descriptionText(object, "active");
    entry->backGround = descriptionText(object, "backGround");
    entry->content_EN = descriptionText(object, "content_EN");
    entry->content_CN = descriptionText(object, "content_CN");
    entry->folder = descriptionText(object, "folder");
    entry->functionName = descriptionText(object, "functionName");
    entry->iconURL = descriptionText(object, "iconURL");
    entry->iconName = descriptionText(object, "iconName");
    entry->iconID = descriptionText(object, "iconID");
    entry->ID = descriptionText(object, "ID");
    entry->isShared = descriptionText(object, "isShared");
    entry->ivo = descriptionText(object, "ivo");
    entry->projectId = descriptionText(object, "projectId");
    entry->sort = descriptionText(object, "sort");
    entry->sysTabName = descriptionText(object, "sysTabName");
    // Unlike the fields around it, the tag goes through taggedModule, since the check in makeHome
    // and later lookups go by the replaced name.
    entry->sysTabNameTag = taggedModule(object);
    entry->tabName = descriptionText(object, "tabName");
    entry->tabTitle = descriptionText(object, "tabTitle");
    entry->tabType = descriptionText(object, "tabType");
    // The nested records are set only when the description has them as objects, so an entry
    // without them stays distinguishable from one with empty records.
    if (const Dictionary* layout = descriptionObject(object, "tabLayoutVO")) {
        entry->setTabLayoutVO(makeTabLayout(*layout));
    }
    if (const Dictionary* tabs = descriptionObject(object, "tabsVO")) {
        entry->setTabsVO(makeTabs(*tabs));
    }
    return entry;
}

// Builds the home item with its menu. `layout` is the home's layout as plain text, needed because
// the visibility of one module depends on it. It must belong to the same entry, as fillLists sees
// to.
std::shared_ptr<HomePageDataListItem> makeHome(const Dictionary& entry, DataInfo& info,
                                               const std::string& layout) {
    auto home = std::make_shared<HomePageDataListItem>();
    home->filePath = descriptionTextList(entry, "filePath");
    home->sysTabName = descriptionText(entry, "sysTabName");
    home->layout = descriptionText(entry, "layout");
    const Dictionary* data = descriptionObject(entry, "data");
    // Without "data" the home still comes back, with its paths, name and layout but an empty menu,
    // because position 1 has to be filled.
    if (!data) {
        return home;
    }
    home->customizeTabId = descriptionText(*data, "customizeTabId");
    home->backgroundImg = descriptionText(*data, "background");
    home->menuColor = descriptionText(*data, "color");
    // Stored as a text that is present even when the description gives no title, unlike the fields
    // around it.
    home->tabTitle = textOrEmpty(descriptionText(*data, "tabTitle"));
    home->hideFont = descriptionText(*data, "hideFont");
    home->logo = descriptionText(*data, "logo");
    home->appIcon = descriptionText(*data, "appIcon");
    home->menuBackground = descriptionText(*data, "menuBackground");
    home->detailUrl = descriptionText(*data, "detailUrl");
    if (const Dictionary* menu = descriptionList(*data, "customizeTabsList")) {
        for (const Dictionary& object : *menu) {
            // One malformed entry costs only itself; the entries after it are still read.
            if (!object.is_object()) {
                platform::logLine("project description: a home menu entry is not an object, ignored");
                continue;
            }
            const auto menuEntry = makeMenuEntry(object);
            // The check runs on the built entry, so it sees the tag after taggedModule has
            // replaced it.
            const bool hidden = VornProjectInfoParser::tabOnlyForBackend2(
                menuEntry->sysTabNameTag, menuEntry->sysTabName, *menuEntry, info, layout);
            platform::logFormat("%@ = %d = %@", menuEntry->sysTabNameTag, hidden ? 1 : 0, menuEntry->iconURL);
            // A hidden menu entry is dropped here and kept nowhere else, whereas a hidden tab goes
            // to the special list.
            if (!hidden) {
                home->customizeTabsList.push_back(menuEntry);
            }
        }
    }
    platform::logFormat("-------- %d ------", static_cast<std::int64_t>(home->customizeTabsList.size()));
    return home;
}

// Builds a tab from the entry and its optional "data" object. Without that object the tab is still
// made, only without pages, title and location.
std::shared_ptr<TabDataListItem> makeTab(const Dictionary& entry) {
    auto tab = std::make_shared<TabDataListItem>();
    tab->filePath = descriptionTextList(entry, "filePath");
    tab->sysTabName = descriptionText(entry, "sysTabName");
    tab->sysTabNameTag = taggedModule(entry);
    tab->layout = descriptionText(entry, "layout");
    tab->customizeId = descriptionText(entry, "customizeId");
    // Both fields carry the one id, so code that changes either must keep them equal.
    tab->customizeTabId = tab->customizeId;
    if (const Dictionary* data = descriptionObject(entry, "data")) {
        tab->homePageUrl = descriptionText(*data, "homePageUrl");
        tab->detailUrl = descriptionText(*data, "detailUrl");
        tab->level2Url = descriptionText(*data, "level2Url");
        tab->tabTitle = descriptionText(*data, "tabTitle");
        tab->location = descriptionText(*data, "location");
    }
    return tab;
}

// Position 0 must hold the splash item and position 1 the home item whatever the description gives, since
// every lookup reads those positions: a splash entry without data leaves a placeholder that is no splash.
void fillLists(DataInfo& info, const Dictionary& entries) {
    // Stays empty when there is no home entry or it names no layout; the tab checks below then
    // treat the layout as being other than "layout16".
    std::string homeLayout;
    if (!entries.empty()) {
        // Null both for an entry that is no object and for one without a usable "data" object; the
        // two cases end in the same placeholder.
        const Dictionary* splashData =
            entries[0].is_object() ? descriptionObject(entries[0], "data") : nullptr;
        if (splashData) {
            info.dataList().push_back(makeSplash(entries[0], *splashData));
        } else {
            platform::logLine("project description: the splash entry has no data, no splash is shown");
            info.dataList().push_back(std::make_shared<ConfigItem>());
        }
    }
    if (entries.size() > 1) {
        if (!entries[1].is_object()) {
            platform::logLine("project description: the home entry is not an object, the home has no menu");
        }
        // An absent value stands in for a malformed home entry, so makeHome runs as usual and
        // yields a home with no menu.
        const Dictionary& homeEntry = entries[1].is_object() ? entries[1] : platform::absentValue();
        homeLayout = textOrEmpty(descriptionText(homeEntry, "layout"));
        info.dataList().push_back(makeHome(homeEntry, info, homeLayout));
    }
    // The home entry has to be handled before this loop, because the tab checks need homeLayout.
    // Entries that are skipped or hidden leave no gap: if entry 2 is hidden and entry 3 is shown,
    // the tab of entry 3 lands at position 2 of dataList. An index into the description is
    // therefore not an index into dataList.
    for (std::size_t i = 2; i < entries.size(); ++i) {
        if (!entries[i].is_object()) {
            platform::logFormat("project description: tab entry %d is not an object, ignored", i);
            continue;
        }
        const auto tab = makeTab(entries[i]);
        // The check may itself add the tab to the special list and still answer false, so call it
        // once per tab; a second call could list the tab twice.
        if (VornProjectInfoParser::tabOnlyForBackend(tab->sysTabNameTag, tab->sysTabName, tab, info,
                                                     homeLayout)) {
            info.specialList().push_back(tab);
        } else {
            info.dataList().push_back(tab);
        }
    }
    // The hooks run in this order: tabs are added before the bar parameters are set up, and
    // reordering comes last, when both lists are complete.
    VornProjectInfoParser::addSomeExtraTabs(info);
    info.initBarParams();
    VornProjectInfoParser::resortTabList(info, homeLayout);
}

}  // namespace

// A missing field does not fail the call; null comes back only when the file itself gives no
// object. The field texts are stored as descriptionText answers them.
std::shared_ptr<ProjectInfo> VornProjectInfoParser::parseProjectInfo(std::string* problem) {
    const auto description = readNeededDescription("doc/project", problem);
    if (!description) {
        return nullptr;
    }
    auto project = std::make_shared<ProjectInfo>();
    project->vornDesc = descriptionText(*description, "vornDesc");
    project->vornDisplayName = descriptionText(*description, "vornDisplayName");
    project->vornName = descriptionText(*description, "vornName");
    project->icon = descriptionText(*description, "icon");
    project->keyword = descriptionText(*description, "keyword");
    project->merchantID = descriptionText(*description, "merchantID");
    project->projectID = descriptionText(*description, "projectID");
    project->website = descriptionText(*description, "website");
    project->webAppName = descriptionText(*description, "webAppName");
    project->webAppShortName = descriptionText(*description, "webAppShortName");
    if (const Dictionary* screenshots = descriptionList(*description, "screenshots")) {
        // Screenshots and platforms are copied as raw values in the file's order, without a check
        // of each element.
        for (const Dictionary& element : *screenshots) {
            project->screenshots.push_back(element);
        }
    }
    if (const Dictionary* platforms = descriptionList(*description, "platform")) {
        for (const Dictionary& element : *platforms) {
            project->platforms.push_back(element);
        }
    }
    return project;
}

// Single values are read before the lists, since fillLists finishes by setting up the bar
// parameters and the heights from the description must be in place by then.
std::shared_ptr<DataInfo> VornProjectInfoParser::parseDataInfo(std::string* problem) {
    auto info = std::make_shared<DataInfo>();
    const auto description = readNeededDescription("doc/data", problem);
    if (!description) {
        return nullptr;
    }
    info->requestedType = descriptionText(*description, "requestedType");
    info->tomcatUrl = descriptionText(*description, "tomcatUrl");
    info->appLanguage = descriptionText(*description, "language");
    // Stored as a bare image name, like backItem and the "more" icon, while the start pictures
    // below keep the description's text.
    info->navBar = bareImageName(descriptionText(*description, "navBar"));
    info->Iphone5StartPic = descriptionText(*description, "Iphone5StartPic");
    info->OthersStartPic = descriptionText(*description, "OthersStartPic");
    info->tabBarFont = descriptionText(*description, "tabBarFont");
    info->tabBar = descriptionText(*description, "tabBar");
    info->currentTabBar = descriptionText(*description, "currentTabBar");
    applyMoreEntry(*info, *description);
    applyBarValues(*info, *description);
    if (const Dictionary* entries = descriptionList(*description, "dataList")) {
        fillLists(*info, *entries);
    } else {
        // fillLists makes this call itself, so it is needed here just for a description without a
        // list; both paths leave with the bar parameters set up.
        info->initBarParams();
    }
    return info;
}

std::shared_ptr<PasswordInfo> VornProjectInfoParser::parsePasswordInfo() {
    // Optional: a project without one asks the server for its payment record.
    const DescriptionReading reading = readDescription("doc/password");
    // An absent file is a normal case and stays silent; a file that is there but cannot be used is
    // logged, though the caller gets null for both.
    if (!reading.object && !reading.missing) {
        platform::logFormat("project description: %@", reading.problem);
    }
    return reading.object ? passwordInfoFromObject(*reading.object) : nullptr;
}

// Answers a record in every case, even when fields are absent or the key cannot be obtained, so a
// caller has to look at the fields it needs.
std::shared_ptr<PasswordInfo> VornProjectInfoParser::passwordInfoFromObject(
    const platform::Dictionary& object) {
    auto password = std::make_shared<PasswordInfo>();
    password->partner = descriptionText(object, "partner");
    const Text cipher = descriptionText(object, "private_key");
    const auto keyFile = platform::Bundle::mainBundle().pathForResource("rsa_private_key", "pem");
    // Without the key file, decryption is skipped and privatekey keeps its initial value; the
    // remaining fields are still filled in.
    if (!keyFile) {
        platform::logLine("payment key: the bundle has no rsa_private_key.pem");
    } else {
        password->privatekey = decryptWithPrivateKeyFile(textOrEmpty(cipher), *keyFile);
    }
    password->sellerAccount = descriptionText(object, "sellerAccount");
    password->md5Key = descriptionText(object, "md5Key");
    return password;
}

// Sorts a tab into one of three groups: hidden, shown, or shown and also listed in the special
// list. For a hidden tab it answers true and leaves the adding to fillLists; for the third group
// it adds the tab itself. That way no tab is added twice in one pass.
bool VornProjectInfoParser::tabOnlyForBackend(const Text& tag, const Text& sysTabName,
                                              const std::shared_ptr<TabDataListItem>& tab, DataInfo& dataInfo,
                                              const std::string& layout) {
    if (namedIn(tag, sysTabName,
                {"QDAdvertisingH_Photo_Info_Tab_Level1", "QDAdvertisingZ_Photo_Info_Tab_Level1",
                 "QuonApplyFor_About_Merchant", "QuonAdvertisingH_Photo_Info_Tab_Level1",
                 "WJMarketModuleOrder"})) {
        return true;
    }
    // The one module whose visibility depends on the home: shown as a tab under "layout16", hidden
    // under any other layout or none.
    if (namedIn(tag, sysTabName, {"QuonPhoto_H_Info_Tab_Level2"})) {
        return layout != "layout16";
    }
    if (namedIn(tag, sysTabName, {"QDPhone_About_Merchant"})) {
        return true;
    }
    // The same shared object ends up in both lists, so a change made through one list is seen
    // through the other.
    if (namedIn(tag, sysTabName,
                {"QDPhoto_H_Info_Tab_Level2", "QDPhoto_Z_Info_Tab_Level2", "QDPhoto_Info_Post_Tab",
                 "QDAbout_Merchant", "WJMarketModuleProductList"})) {
        dataInfo.specialList().push_back(tab);  // reachable by module name and shown as a tab
    }
    return false;
}

// Hides the same modules as tabOnlyForBackend, with the same exception for "layout16", but changes
// no list. A module added to one of the two methods usually has to be considered for the other, or
// it will be hidden as a tab and still offered in the menu.
bool VornProjectInfoParser::tabOnlyForBackend2(const Text& tag, const Text& sysTabName,
                                               const CustomizeTabsListItem&, const DataInfo&,
                                               const std::string& layout) {
    if (namedIn(tag, sysTabName,
                {"QDAdvertisingH_Photo_Info_Tab_Level1", "QDAdvertisingZ_Photo_Info_Tab_Level1",
                 "QuonAdvertisingH_Photo_Info_Tab_Level1", "WJMarketModuleOrder"})) {
        return true;
    }
    if (namedIn(tag, sysTabName, {"QuonPhoto_H_Info_Tab_Level2"})) {
        return layout != "layout16";
    }
    return namedIn(tag, sysTabName, {"QuonApplyFor_About_Merchant", "QDPhone_About_Merchant"});
}

}  // namespace vorn
