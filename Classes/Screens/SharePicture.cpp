/*
 * Delivers a picture by its address, from the local cache if it is there, otherwise through the
 * image engine, whose result also fills the cache.
 */
#include "Classes/Screens/SharePicture.h"

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Widgets/EncodableImage.h"

namespace vorn::screens {

void loadSharePicture(const std::string& address, std::weak_ptr<const void> owner,
                      std::function<void(const platform::ImagePtr& picture)> onPicture,
                      std::function<void()> onFailure) {
    // On a cache hit `onPicture` runs before this function returns, so callers must be ready for
    // it at the time of the call.
    if (platform::ImagePtr cached = cachedImage(address)) {
        onPicture(cached);
        return;
    }
    VornImageEngine::sharedEngine()->loadPicture(
        address,
        [address, owner, onPicture = std::move(onPicture)](
            const platform::ImagePtr& picture, const std::string& /*bytes*/, const std::string& /*url*/) {
            // Stored ahead of the owner test, so the download still serves later requests.
            VornLocalManager::sharedManager().saveImageToLocal(address, EncodableImage(*picture));
            if (owner.lock()) {
                onPicture(picture);
            }
        },
        [owner, onFailure](const platform::HttpError& /*error*/, const std::string& /*url*/) {
            if (onFailure && owner.lock()) {
                onFailure();
            }
        });
}

}  // namespace vorn::screens
