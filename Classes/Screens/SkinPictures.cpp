#include "Classes/Screens/SkinPictures.h"

#include <map>
#include <memory>

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/BundleImages.h"
#include "Classes/Widgets/UIImageExtensions.h"
#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileStamp.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn::screens {
namespace {

constexpr double kBarWidth = 320;
constexpr double kBarHeight = 44;

// Every bar and screen asks for the skin's pictures, so a file's picture is shared while any view holds it
// (pictures are immutable), and decoded again once none does: views keep a large picture shrunk to what
// they draw, so a skin of huge files is not held at the screen's size for the run. A shared picture is
// known with the file's stamp: a file replaced in place is read anew. Each is decoded no larger than it
// covers the box it is shown in, and shared under that box.
class DecodedPictures {
  public:
    platform::ImagePtr picture(const std::string& path, platform::codec::PixelBox box) {
        const std::string key = path + "\n" + std::to_string(box.width) + "x" + std::to_string(box.height);
        const auto stamp = platform::fileStamp(path);
        if (!stamp) {
            byPath_.erase(key);
            return nullptr;  // no such picture
        }
        Decoded& decoded = byPath_[key];
        platform::ImagePtr picture = decoded.stamp == *stamp ? decoded.picture.lock() : nullptr;
        if (!picture) {
            picture = platform::decodePictureFile(path, box);
            decoded = {picture, *stamp};
        }
        return picture;
    }

  private:
    struct Decoded {
        std::weak_ptr<const platform::Image> picture;
        platform::FileStamp stamp;
    };
    std::map<std::string, Decoded, std::less<>> byPath_;
};

std::int64_t homeLayoutIndex() {
    const auto& data = ScreenContext::shared().dataInfo();
    return data ? data->getHomePageLayoutIndex() : 0;
}

}  // namespace

platform::ImagePtr bundleImage(std::string_view name, std::string_view folder, platform::Size shownAt) {
    if (name.empty()) {
        return nullptr;
    }
    const auto path = bundleImagePath(name, folder);
    return path ? platform::instanceForEnvironment<DecodedPictures>().picture(
                      *path, platform::pixelBoxShowingPoints(shownAt))
                : nullptr;
}

platform::ImagePtr skinImage(std::string_view name, platform::Size shownAt) {
    const std::string fileName(name);
    return bundleImage(name, skinImageFolder(homeLayoutIndex(), fileName), shownAt);
}

bool asksForSkin(const Text& configured) {
    return !configured || configured->empty() || *configured == "default";
}

platform::ImagePtr fittedToNavigationBar(platform::ImagePtr picture) {
    if (picture && picture->size().height != kBarHeight) {
        return UIImageCompress::scaleToSize(*picture, {kBarWidth, kBarHeight})->withName(picture->name());
    }
    return picture;
}

platform::ImagePtr navigationBarPicture() {
    const auto& data = ScreenContext::shared().dataInfo();
    const Text configured = data ? data->getNavigationBarBackground() : Text();
    return asksForSkin(configured) ? skinImage("nav-blue-bg.png")
                                   : bundleImage(*configured, "homepage/navBar");
}

platform::ImagePtr navigationBackground() {
    return fittedToNavigationBar(navigationBarPicture());
}

platform::ImagePtr homePageBackground() {
    const auto& data = ScreenContext::shared().dataInfo();
    const std::string configured = data ? data->getHomePageBackground() : std::string();
    return configured.empty() ? skinImage("bg.png") : bundleImage(configured, "homepage/bg");
}

platform::ImagePtr tabBackground(const std::string& tabId) {
    const auto& data = ScreenContext::shared().dataInfo();
    return data ? bundleImage(textOrEmpty(data->getTabBackground(tabId)), "homepage/tab") : nullptr;
}

platform::ImagePtr menuBackground() {
    const auto& data = ScreenContext::shared().dataInfo();
    const Text configured = data ? Text(data->getHomePageMenuBackground()) : Text();
    return asksForSkin(configured) ? skinImage("menubg.png")
                                   : bundleImage(*configured, "homepage/menuBackground");
}

platform::ImagePtr logo() {
    const auto& data = ScreenContext::shared().dataInfo();
    const auto home = data ? data->homeItem() : nullptr;
    const Text configured = home ? home->logo : Text();
    if (!configured || *configured == "skinLogo" || *configured == "default") {
        return skinImage("logo.png");
    }
    return bundleImage(data->getNavigationBarLogo(), "images/logo");
}

platform::ImagePtr cellBackground() {
    for (const char* name : {"c-list-a-bg.png", "c-list-a-bg.gif", "list-public-bg.png"}) {
        if (auto image = skinImage(name)) {
            return image->resizable({5, 0, 0, 0});
        }
    }
    return nullptr;
}

}  // namespace vorn::screens
