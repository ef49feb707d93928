/*
 * Registers a factory for each gallery screen under its class name, so that a screen can be
 * created from a string.
 */
#include "Classes/Modules/Gallery/GalleryScreens.h"

#include "Classes/Modules/Gallery/Photo_GalleryLayout4ViewController.h"
#include "Classes/Modules/Gallery/Video_GalleryLayout1DetailViewController.h"
#include "Classes/Modules/Gallery/Video_GalleryLayout1ViewController.h"
#include "Classes/Modules/Gallery/VornShowImageViewController.h"

namespace vorn {

// The strings are the lookup keys and are not tied to the types by the compiler, so renaming a
// class leaves its key unchanged. Each factory call makes a new screen with no arguments.
void registerGalleryScreens(platform::ScreenRegistry& registry) {
    registry.registerClass("Photo_GalleryLayout4ViewController",
                           [] { return std::make_shared<Photo_GalleryLayout4ViewController>(); });
    registry.registerClass("Video_GalleryLayout1ViewController",
                           [] { return std::make_shared<Video_GalleryLayout1ViewController>(); });
    registry.registerClass("Video_GalleryLayout1DetailViewController",
                           [] { return std::make_shared<Video_GalleryLayout1DetailViewController>(); });
    registry.registerClass("VornShowImageViewController",
                           [] { return std::make_shared<VornShowImageViewController>(); });
}

}  // namespace vorn
