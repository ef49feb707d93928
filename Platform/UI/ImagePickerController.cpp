/*
 * Keeps a record per environment of which picture sources the device has, finds the picker on
 * display, and carries the person's pick or cancel to the delegate. A pick decodes the file first,
 * and the delegate hears of it only when that gives a picture. Neither a pick nor a cancel takes
 * the picker off the screen here.
 */
#include "Platform/UI/ImagePickerController.h"

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/HandOffAnnouncement.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

// The device's picture sources, for the run (a test gets its own).
struct PictureSources {
    bool photoLibrary = true;
    bool camera = true;

    // Returns a reference, so the getter and the setter below share this one mapping.
    bool& operator[](ImagePickerSource source) {
        return source == ImagePickerSource::Camera ? camera : photoLibrary;
    }
};

PictureSources& sources() {
    return instanceForEnvironment<PictureSources>();
}

}  // namespace

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSource source) {
    return sources()[source];
}

void ImagePickerController::setSourceTypeAvailable(ImagePickerSource source, bool available) {
    sources()[source] = available;
}

ImagePickerController* ImagePickerController::presentedPicker() {
    const auto& window = Application::shared().keyWindow();
    ViewController* screen = window ? window->rootViewController().get() : nullptr;
    // Walks from the root screen up through what each one presents, so of two stacked pickers the
    // lower is returned.
    while (screen != nullptr) {
        if (auto* picker = dynamic_cast<ImagePickerController*>(screen)) {
            return picker;
        }
        screen = screen->presentedViewController().get();
    }
    return nullptr;
}

void ImagePickerController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    announceHandOffScreen(*this);
}

codec::PixelBox ImagePickerController::pickedPictureBox() {
    return screenPixelBox();
}

PictureFileReading ImagePickerController::pickImageFile(const std::string& path) {
    PictureFileReading reading = readPictureFile(path, pickedPictureBox());
    // Without a delegate the file is still decoded and its reading returned.
    if (reading && delegate_ != nullptr) {
        delegate_->didFinishPickingImage(*this, reading.picture);
    }
    return reading;
}

void ImagePickerController::cancel() {
    if (delegate_ != nullptr) {
        delegate_->imagePickerControllerDidCancel(*this);
    }
}

}  // namespace vorn::platform
