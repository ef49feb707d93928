// Template profiles: read-only dictionaries loaded by name from the bundle's property lists and kept
// once loaded. The profile "config" describes each home layout under "Templates".
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

class VornConfigManager {
  public:
    static VornConfigManager& sharedManager();

    // Loads the profile (again, unless loaded) and answers it; none when its property list is missing, in
    // which case the next call tries again, or refused (unreadable, or no dictionary), which is logged once
    // and not read again.
    std::optional<platform::Dictionary> initProfile(std::string_view profileName);
    // The key's value in the profile; absent when the key or the profile is missing.
    platform::Dictionary getDataByKey(std::string_view key, std::string_view profileName);

    const platform::Dictionary& profileDictionary() const { return profileDictionary_; }

  private:
    const platform::Dictionary* loadedProfile(std::string_view profileName);

    platform::Dictionary profileDictionary_ = platform::Dictionary::object();
    std::set<std::string, std::less<>> refusedProfiles_;
};

// A value of the home layout's "Templates" entry of the profile "config"; absent when missing.
platform::Dictionary templateValue(std::string_view layout, std::string_view key);

}  // namespace vorn
