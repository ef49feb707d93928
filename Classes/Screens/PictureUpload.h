// The one way a screen attaches a picture: a sheet offers the camera and the album, the system picker
// shows the chosen source, the picked picture goes as JPEG (at the quality its size calls for) into a
// file of its own in the documents folder, and that file is uploaded through the upload queue under the
// screen's tag. The file is removed when its upload ends (a removal that fails is logged, and the next
// start removes the file); a picture that gives no data starts no upload and
// is reported as a failed transfer. A flow hears the end of the upload it started and of no other, though
// other screens (another page of the same entry) upload under the same tag. A new pick replaces an upload
// still running; destroying the flow (its screen leaving) cancels a running upload and stops hearing of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "Classes/Vornia_Foundation/Server/VornUploadQueue.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/ImagePickerController.h"

namespace vorn::screens {

inline constexpr const char* kUploadAction = "imageUpload_uploadImage.action";

// Whether the server refused the picture because the member uploaded too many today (status 0 and the
// message "image upload too many").
bool isUploadQuotaRefusal(const platform::Dictionary& reply);
// What a screen says when the server refused a picture (its reply) or the transfer failed (JSON null):
// "UPLOAD_FAILURE_MESSAGE" for a member over the picture quota, else "上传图片失败".
std::string uploadFailureText(const platform::Dictionary& reply);
// Removes the copies of picked pictures that uploads of an earlier run left (their removal failed, or the
// run ended during an upload). Run at start, before any upload begins.
void removeLeftoverUploadCopies();
// Tells the bottom bars of home layouts 20 and 23 that a picker shows (true) or has gone (false).
void postPickerShown(bool shown);

class PictureUpload : public platform::ActionSheetDelegate, public platform::ImagePickerControllerDelegate {
  public:
    struct Handlers {
        // The picker is about to show (true) or has gone (false).
        std::function<void(bool shown)> pickerShown;
        // A picture was picked and its upload began.
        std::function<void()> uploadStarted;
        // The server took the picture: its reply and the picture as it was sent.
        std::function<void(const platform::Dictionary& reply, const platform::ImagePtr& picture)>
            uploadSucceeded;
        // The server refused it (its reply), or the transfer failed (JSON null).
        std::function<void(const platform::Dictionary& reply)> uploadFailed;
    };

    // `screen` presents the sheet's picker; it owns this flow.
    PictureUpload(platform::ViewController& screen, std::string tag, Handlers handlers);
    ~PictureUpload() override;
    PictureUpload(const PictureUpload&) = delete;
    PictureUpload& operator=(const PictureUpload&) = delete;

    // Shows the sheet: "TAKE_PICTURE_STRING" (camera), "CHOOSE_PHOTO_STRING" (album), "CANCEL_STRING".
    void chooseSource();
    // Presents the picker of `source`; without that source, an alert titled with "CONNECT_CAMERA_ERROR"
    // or "CONNECT_ALBUM_ERROR".
    void pickFrom(platform::ImagePickerSource source);
    bool isUploading() const { return running_.has_value(); }
    // The file of the running upload.
    std::optional<std::string> uploadFile() const {
        return running_ ? std::optional<std::string>(running_->file) : std::nullopt;
    }

    void clickedButtonAtIndex(platform::ActionSheet& sheet, int index) override;
    void didFinishPickingImage(platform::ImagePickerController& picker,
                               const platform::ImagePtr& image) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;

  private:
    void dismissPicker();
    struct RunningUpload {
        std::uint64_t number;  // the upload queue's
        std::string file;
    };

    void upload(const platform::ImagePtr& image);
    void uploadEnded(const VornUploadQueue::UploadEnd& end);
    void cancelRunningUpload();
    std::string newUploadFile();

    platform::ViewController& screen_;
    std::string tag_;
    Handlers handlers_;
    std::shared_ptr<platform::ActionSheet> sheet_;
    std::shared_ptr<platform::ImagePickerController> picker_;
    std::optional<RunningUpload> running_;
    platform::ImagePtr picture_;
    std::mt19937_64 names_{std::random_device{}()};
};

}  // namespace vorn::screens
