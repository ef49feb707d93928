/*
 * Loads named property lists from the main bundle on demand and keeps them for later lookups. A
 * call such as templateValue goes through the shared manager and getDataByKey to loadedProfile,
 * which answers from the kept dictionaries, from the set of refused names, or by reading the
 * bundle. initProfile and getDataByKey return by value, so a caller can change the result without
 * touching the kept profile.
 */
#include "Classes/Vornia_Foundation/Config/VornConfigManager.h"

#include <memory>

#include "Classes/Vornia_Foundation/Config/BarHeight.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr std::string_view kTemplatesProfile = "config";

// The home layouts' bar heights in config.plist are checked as data.info's are: a layout keeps none that
// is no height on the screen, so its margins read as if it gave none.
void dropLayoutsBarHeightsThatAreNone(platform::Dictionary& profile) {
    if (!profile.contains("Templates") || !profile["Templates"].is_object()) {
        return;
    }
    for (auto& [layout, values] : profile["Templates"].items()) {
        for (const std::string_view key : {"tabBarHeight", "navigationBarHeight"}) {
            if (values.is_object() && values.contains(key) &&
                !barHeight(values[key], platform::format("config.plist: %@ %@", layout, key))) {
                // This erases from the layout's own dictionary, not from the one being iterated,
                // so the loop over the layouts is not disturbed.
                values.erase(key);
            }
        }
    }
}

}  // namespace

VornConfigManager& VornConfigManager::sharedManager() {
    return platform::instanceForEnvironment<VornConfigManager>();
}

// Answers a pointer into the manager's own store, or null; both callers copy from it before they
// return.
const platform::Dictionary* VornConfigManager::loadedProfile(std::string_view profileName) {
    const platform::Dictionary& known = platform::valueForKey(profileDictionary_, profileName);
    if (known.is_object()) {
        return &known;
    }
    const std::string name(profileName);
    if (refusedProfiles_.contains(name)) {
        return nullptr;
    }
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    auto loaded = bundle.propertyList(profileName);
    if (!loaded || !loaded->is_object()) {
        // propertyList gives nothing for a missing file and for an unreadable one alike; the path
        // lookup tells the two apart.
        if (bundle.pathForResource(profileName, "plist")) {
            // The reader said why it refused the file; a list that reads but is no dictionary is said here.
            if (loaded) {
                platform::logFormat("the profile %@.plist is no dictionary, refused", profileName);
            }
            refusedProfiles_.insert(name);
        }
        return nullptr;
    }
    platform::Dictionary& stored = profileDictionary_[std::string(profileName)];
    stored = std::move(*loaded);
    // Done once, on the kept copy, before anyone is given it, so later lookups need no height
    // check of their own.
    if (profileName == kTemplatesProfile) {
        dropLayoutsBarHeightsThatAreNone(stored);
    }
    return &stored;
}

std::optional<platform::Dictionary> VornConfigManager::initProfile(std::string_view profileName) {
    const platform::Dictionary* profile = loadedProfile(profileName);
    if (!profile) {
        return std::nullopt;
    }
    return *profile;
}

platform::Dictionary VornConfigManager::getDataByKey(std::string_view key, std::string_view profileName) {
    const platform::Dictionary* profile = loadedProfile(profileName);
    if (!profile) {
        return platform::absentValue();
    }
    return platform::valueForKey(*profile, key);
}

// Looks up the layout under "Templates" and then the key in that layout's entry; a miss at either
// step carries through to the result.
platform::Dictionary templateValue(std::string_view layout, std::string_view key) {
    const platform::Dictionary templates =
        VornConfigManager::sharedManager().getDataByKey("Templates", kTemplatesProfile);
    return platform::valueForKey(platform::valueForKey(templates, layout), key);
}

}  // namespace vorn
