/*
 * Finds files inside one folder and reads property lists from them. The lookups go through
 * pathForResource, which builds a path, normalises it and accepts it only below root_; the Info
 * and Settings getters build on propertyList. No parsed list is kept in the bundle, so each getter
 * asks for it again.
 */
#include "Platform/Foundation/Bundle.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::platform {

const Bundle& Bundle::mainBundle() {
    return instanceForEnvironment<Bundle>(
        [] { return std::make_unique<Bundle>(Environment::bundleFolder()); });
}

namespace {

// The closing separator makes the prefix test stop at a folder boundary: "/apps/Main" becomes
// "/apps/Main/", which "/apps/Main2/a.png" does not start with.
std::string normalFolder(const std::string& path) {
    std::string root = std::filesystem::path(path).lexically_normal().string();
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    return root;
}

}  // namespace

// root_ is computed from path_, so path_ must stay declared before it.
Bundle::Bundle(std::string path) : path_(std::move(path)), root_(normalFolder(path_)) {}

std::optional<std::string> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                   std::string_view subfolder) const {
    if (name.empty()) {
        return std::nullopt;
    }
    std::string fileName(name);
    if (!type.empty()) {
        fileName += ".";
        fileName += type;
    }
    const std::string folder = subfolder.empty() ? path_ : appendingPathComponent(path_, subfolder);
    const std::filesystem::path candidate = std::filesystem::path(appendingPathComponent(folder, fileName));
    // A resource never lies outside its bundle, whatever the name holds: not even in a neighbouring
    // folder whose name starts with the bundle's.
    const auto normal = candidate.lexically_normal().string();
    // With the bundle at "/apps/Main", the name "../Other/a" normalises to "/apps/Other/a" and is
    // refused here, before the file system is asked.
    if (!startsWith(normal, root_)) {
        return std::nullopt;
    }
    if (!FileManager::defaultManager().fileExists(normal)) {
        return std::nullopt;
    }
    return normal;
}

std::optional<Bundle> Bundle::projectInfoBundle() const {
    const auto path = pathForResource("projectinfo", "bundle");
    // A plain file of that name is not taken for a bundle.
    if (!path || !FileManager::defaultManager().isDirectory(*path)) {
        return std::nullopt;
    }
    // The nested bundle has a root of its own, so its lookups cannot reach back into this one.
    return Bundle(*path);
}

std::optional<Dictionary> Bundle::propertyList(std::string_view name) const {
    const auto path = pathForResource(name, "plist");
    if (!path) {
        return std::nullopt;
    }
    return readPropertyList(*path);
}

Dictionary Bundle::infoDictionary() const {
    auto info = propertyList("Info");
    // A list whose top level is not a dictionary counts as missing, so callers can look up keys
    // without checking the kind.
    return info && info->is_object() ? *info : Dictionary::object();
}

std::string Bundle::infoString(std::string_view key) const {
    return stringForKey(infoDictionary(), key);
}

Dictionary Bundle::settings() const {
    auto values = propertyList("Settings");
    // Same rule as for Info.plist: anything but a dictionary gives an empty one.
    return values && values->is_object() ? *values : Dictionary::object();
}

std::string Bundle::setting(std::string_view key) const {
    return stringForKey(settings(), key);
}

}  // namespace vorn::platform
