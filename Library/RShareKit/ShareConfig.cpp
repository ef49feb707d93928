/*
 * Looks up one value in a bundle property list and turns the configured list of sharers into typed
 * entries.
 */
#include "Library/RShareKit/ShareConfig.h"

#include "Platform/Foundation/Bundle.h"

namespace vorn::sharekit {

platform::Dictionary getConfig(std::string_view resource, std::string_view key) {
    const std::optional<platform::Dictionary> list = platform::Bundle::mainBundle().propertyList(resource);
    if (!list || !list->is_object()) {
        return platform::absentValue();
    }
    return platform::valueForKey(*list, key);
}

std::vector<SharerEntry> configuredSharers() {
    const platform::Dictionary list = getConfig("sharer", "sharers");
    std::vector<SharerEntry> entries;
    // A missing file, a missing key and a value of another kind all end here with an empty result.
    if (!list.is_array()) {
        return entries;
    }
    for (const platform::Dictionary& entry : list) {
        entries.push_back({platform::stringForKey(entry, "type"), platform::stringForKey(entry, "name")});
    }
    return entries;
}

}  // namespace vorn::sharekit
