// The application bundle: a folder holding the resources, the property lists, Info.plist and the
// build settings (Settings.plist).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

class Bundle {
  public:
    // The bundle of the current environment's bundle folder.
    static const Bundle& mainBundle();

    explicit Bundle(std::string path);

    const std::string& bundlePath() const { return path_; }

    // The file "<subfolder>/<name>.<type>" of the bundle; `name` may itself hold folders. An empty type
    // matches a file of exactly that name. None when the bundle has no such file.
    std::optional<std::string> pathForResource(std::string_view name, std::string_view type,
                                               std::string_view subfolder = {}) const;
    // The resource "projectinfo" of type "bundle", as a bundle of its own.
    std::optional<Bundle> projectInfoBundle() const;

    // A property list resource of type "plist" read whole; none when missing or unreadable.
    std::optional<Dictionary> propertyList(std::string_view name) const;

    Dictionary infoDictionary() const;  // Info.plist, {} when missing
    std::string infoString(std::string_view key) const;

    // Build settings: the build-time literals, hosts, keys and secrets a build carries.
    Dictionary settings() const;  // Settings.plist, {} when missing
    std::string setting(std::string_view key) const;

  private:
    std::string path_;
    // The folder's normal form ending in a separator: what every resource's normal path starts with.
    std::string root_;
};

}  // namespace vorn::platform
