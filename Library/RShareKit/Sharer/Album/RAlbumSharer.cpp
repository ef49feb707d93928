/*
 * Overrides `share` alone: the picture is written as PNG data, and the base's login flag is not
 * touched.
 */
#include "Library/RShareKit/Sharer/Album/RAlbumSharer.h"

#include "Platform/Device/PhotoAlbum.h"

namespace vorn::sharekit {

void RAlbumSharer::share(const platform::Dictionary& /*params*/) {
    if (shareImage()) {
        platform::PhotoAlbum::shared().writeImage(shareImage()->pngData(), {});
    }
}

}  // namespace vorn::sharekit
