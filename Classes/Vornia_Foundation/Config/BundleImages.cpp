/*
 * Asks the project bundle for a picture by folder, base name and extension, since the bundle
 * lookup takes the extension as a separate argument.
 */
#include "Classes/Vornia_Foundation/Config/BundleImages.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

std::optional<std::string> bundleImagePath(std::string_view name, std::string_view folder) {
    const auto project = platform::Bundle::mainBundle().projectInfoBundle();
    // An absent project bundle or an empty name answers none, just like a picture that is not
    // there.
    if (!project || name.empty()) {
        return std::nullopt;
    }
    const std::string base = platform::deletingPathExtension(name);
    const std::string extension = platform::pathExtension(name);
    return project->pathForResource(platform::format("www/%@/%@", folder, base), extension);
}

std::optional<std::string> bundleIconPath(std::string_view name) {
    return bundleImagePath(name, "images/icon");
}

}  // namespace vorn
