/*
 * Settles each write at once, storing the picture or not and posting the notification, and leaves
 * only the completion for the main loop.
 */
#include "Platform/Device/PhotoAlbum.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

PhotoAlbum& PhotoAlbum::shared() {
    static PhotoAlbum album;
    return album;
}

void PhotoAlbum::writeImage(std::string pngData, Completion completion) {
    // Copied once, so that the notification and the later completion tell the same outcome even if
    // failWrites or reset runs in between.
    const std::optional<std::string> error = failure_;
    if (!error) {
        saved_.push_back(std::move(pngData));
    }
    NotificationCenter::defaultCenter().post(kPhotoAlbumWriteNotification, {},
                                             error ? Dictionary{{"error", *error}} : Dictionary::object());
    RunLoop::main().post([completion = std::move(completion), error] {
        // Calling an empty std::function would throw.
        if (completion) {
            completion(error);
        }
    });
}

void PhotoAlbum::reset() {
    saved_.clear();
    failure_.reset();
}

}  // namespace vorn::platform
