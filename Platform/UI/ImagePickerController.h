// The system's picture picker, headless. The device tells which sources it has (the album and the
// camera, until told otherwise); a picker presented for one of them waits until the person picks a
// picture file or cancels, which the console's pick command and the tests do. A picked picture is
// decoded no larger than the screens send it, however large its file.
#pragma once

#include <string>

#include "Platform/UI/Image.h"
#include "Platform/UI/PictureDecoding.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

enum class ImagePickerSource { PhotoLibrary, Camera };

class ImagePickerController;

class ImagePickerControllerDelegate {
  public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingImage(ImagePickerController& picker, const ImagePtr& image) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker) = 0;
};

class ImagePickerController : public ViewController {
  public:
    explicit ImagePickerController(ImagePickerSource source) : source_(source) {}

    // Whether the device has the source; both until the device is told otherwise.
    static bool isSourceTypeAvailable(ImagePickerSource source);
    static void setSourceTypeAvailable(ImagePickerSource source, bool available);
    // The picker on display over the key window, if any.
    static ImagePickerController* presentedPicker();

    ImagePickerSource sourceType() const { return source_; }
    // Not owned: the presenting screen clears it before it goes.
    void setDelegate(ImagePickerControllerDelegate* delegate) { delegate_ = delegate; }

    // The box of pixels a picked picture is decoded to cover: the screen's, the size the screens send
    // it at (it keeps its size in points), so a camera's photo is never held at its full size.
    static codec::PixelBox pickedPictureBox();

    // The person picks the picture in `path`, decoded to cover `pickedPictureBox`; when the file gives
    // no picture, no one is told and the reading says why.
    PictureFileReading pickImageFile(const std::string& path);
    void cancel();

    // Announced as a hand-off: it waits for the person's pick.
    void viewWillAppear(bool animated) override;

  private:
    ImagePickerSource source_;
    ImagePickerControllerDelegate* delegate_ = nullptr;
};

}  // namespace vorn::platform
