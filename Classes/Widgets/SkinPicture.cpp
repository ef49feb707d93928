#include "Classes/Widgets/SkinPicture.h"

#include <string>

#include "Classes/Vornia_Foundation/Config/BundleImages.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {

platform::ImagePtr skinPicture(std::string_view name, std::int64_t homeLayoutIndex) {
    if (name.empty()) {
        return nullptr;
    }
    const auto path = bundleImagePath(name, skinImageFolder(homeLayoutIndex, std::string(name)));
    return path ? platform::decodePictureFile(*path) : nullptr;
}

}  // namespace vorn
