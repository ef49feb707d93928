#include "Classes/Screens/PictureUpload.h"

#include <cerrno>
#include <cstring>
#include <random>

#include "Classes/Screens/BottomBarNotice.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Server/VornUploadQueue.h"
#include "Classes/Widgets/UIImageExtensions.h"
#include "Platform/Foundation/FileCalls.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"

namespace vorn::screens {
namespace {

constexpr int kCameraButton = 0;
constexpr int kAlbumButton = 1;
// Every upload of the screens goes as upload 0 of its tag.
constexpr std::int64_t kUploadId = 0;
// The copies of picked pictures an upload sends, in the documents folder; "%@" stands for a number.
constexpr std::string_view kUploadCopyName = "uploadFeedbackImage-%@.jpg";
constexpr std::size_t kUploadCopyNumberAt = kUploadCopyName.find("%@");

bool isUploadCopyName(std::string_view name) {
    return name.size() > kUploadCopyName.size() - 2 &&
           name.starts_with(kUploadCopyName.substr(0, kUploadCopyNumberAt)) &&
           name.ends_with(kUploadCopyName.substr(kUploadCopyNumberAt + 2));
}

// A copy whose removal fails is said so; the next start removes it (removeLeftoverUploadCopies).
void removeUploadCopy(const std::string& file) {
    if (!platform::removeFile(file) && errno != ENOENT) {
        platform::logFormat(
            "the copy of an uploaded picture could not be removed (%@), the next start removes it: %@",
            std::strerror(errno), file);
    }
}

std::string uploadAddress() {
    const std::shared_ptr<DataInfo>& data = ScreenContext::shared().dataInfo();
    return platform::format("%@/Vornia/%@", data ? textOrEmpty(data->tomcatUrl) : std::string(),
                            kUploadAction);
}

}  // namespace

bool isUploadQuotaRefusal(const platform::Dictionary& reply) {
    return !platform::valueForKey(reply, "status").is_null() &&
           platform::integerForKey(reply, "status") == 0 &&
           platform::stringForKey(reply, "msg") == "image upload too many";
}

std::string uploadFailureText(const platform::Dictionary& reply) {
    return isUploadQuotaRefusal(reply) ? languageText("UPLOAD_FAILURE_MESSAGE") : "上传图片失败";
}

void removeLeftoverUploadCopies() {
    const std::string folder = platform::FileManager::defaultManager().documentsDirectory();
    for (const std::string& name : platform::FileManager::defaultManager().contentsOfDirectory(folder)) {
        if (isUploadCopyName(name)) {
            removeUploadCopy(platform::appendingPathComponent(folder, name));
        }
    }
}

// Nothing listens today; the names are kept for the home layouts that hide their bars.
void postPickerShown(bool shown) {
    postHideBottomBar(shown);
}

PictureUpload::PictureUpload(platform::ViewController& screen, std::string tag, Handlers handlers)
    : screen_(screen), tag_(std::move(tag)), handlers_(std::move(handlers)) {}

PictureUpload::~PictureUpload() {
    handlers_ = {};  // the screen is going: nothing reaches it any more
    if (picker_) {
        picker_->setDelegate(nullptr);
    }
    if (sheet_) {
        sheet_->setDelegate(nullptr);
    }
    cancelRunningUpload();
}

void PictureUpload::chooseSource() {
    sheet_ = std::make_shared<platform::ActionSheet>(
        "", this, languageText("CANCEL_STRING"), "",
        std::vector<std::string>{languageText("TAKE_PICTURE_STRING"), languageText("CHOOSE_PHOTO_STRING")});
    sheet_->showInView(nullptr);
}

void PictureUpload::clickedButtonAtIndex(platform::ActionSheet& sheet, int index) {
    if (index == sheet.cancelButtonIndex()) {
        return;
    }
    // The buttons count from the first source, whatever index the cancel button took.
    const int source = index - (sheet.cancelButtonIndex() == 0 ? 1 : 0);
    if (source == kCameraButton) {
        pickFrom(platform::ImagePickerSource::Camera);
    } else if (source == kAlbumButton) {
        pickFrom(platform::ImagePickerSource::PhotoLibrary);
    }
}

void PictureUpload::pickFrom(platform::ImagePickerSource source) {
    if (!platform::ImagePickerController::isSourceTypeAvailable(source)) {
        const bool camera = source == platform::ImagePickerSource::Camera;
        std::make_shared<platform::AlertView>(
            languageText(camera ? "CONNECT_CAMERA_ERROR" : "CONNECT_ALBUM_ERROR"), "", nullptr,
            languageText("CONFIRM_STRING"))
            ->show();
        return;
    }
    if (handlers_.pickerShown) {
        handlers_.pickerShown(true);
    }
    picker_ = std::make_shared<platform::ImagePickerController>(source);
    picker_->setDelegate(this);
    screen_.presentViewController(picker_, true);
}

void PictureUpload::didFinishPickingImage(platform::ImagePickerController& /*picker*/,
                                          const platform::ImagePtr& image) {
    dismissPicker();
    upload(image);
    if (handlers_.pickerShown) {
        handlers_.pickerShown(false);
    }
}

void PictureUpload::imagePickerControllerDidCancel(platform::ImagePickerController& /*picker*/) {
    if (handlers_.pickerShown) {
        handlers_.pickerShown(false);
    }
    dismissPicker();
}

void PictureUpload::dismissPicker() {
    if (picker_) {
        picker_->setDelegate(nullptr);
        picker_.reset();
        screen_.dismissViewController(true);
    }
}

// A file of its own for each upload, so that a second pick never overwrites a file still being sent.
std::string PictureUpload::newUploadFile() {
    platform::FileManager& files = platform::FileManager::defaultManager();
    std::string path;
    do {
        path = platform::appendingPathComponent(files.documentsDirectory(),
                                                platform::format(kUploadCopyName, std::to_string(names_())));
    } while (files.fileExists(path));
    return path;
}

void PictureUpload::upload(const platform::ImagePtr& image) {
    cancelRunningUpload();
    const std::string file = newUploadFile();
    const std::string data =
        image ? UIImageCompress::compressedData(*image, UIImageCompress::compressionQuality(*image))
              : std::string();
    platform::FileManager& files = platform::FileManager::defaultManager();
    // A picture that gives no data starts no upload: the queue would only send an empty file.
    if (data.empty() || !files.writeAtomically(file, data)) {
        platform::logLine("create thumbnail exception.");
        removeUploadCopy(file);
        if (handlers_.uploadFailed) {
            handlers_.uploadFailed(platform::Dictionary());
        }
        return;
    }
    picture_ = platform::Image::fromFile(file);
    if (handlers_.uploadStarted) {
        handlers_.uploadStarted();
    }
    // The queue hands over this upload's end only until the flow stops it (a new pick, or the flow going).
    const std::uint64_t number = VornUploadQueue::defaultQueue()->uploadFile(
        uploadAddress(), file, kUploadId, tag_,
        [this](const VornUploadQueue::UploadEnd& end) { uploadEnded(end); });
    running_ = RunningUpload{number, file};
}

void PictureUpload::uploadEnded(const VornUploadQueue::UploadEnd& end) {
    if (running_) {
        removeUploadCopy(running_->file);
        running_.reset();
    }
    if (end.succeeded) {
        platform::logFormat("上传成功:%@", end.reply.dump());
        if (handlers_.uploadSucceeded) {
            handlers_.uploadSucceeded(end.reply, picture_);
        }
        return;
    }
    platform::logFormat("上传失败 : %@", end.reply.is_null() ? std::string("(null)") : end.reply.dump());
    if (handlers_.uploadFailed) {
        handlers_.uploadFailed(end.reply);
    }
}

// Stopped by its number, the upload of this flow alone is cancelled, whichever screen uploads under the
// same tag, and its end no longer comes here.
void PictureUpload::cancelRunningUpload() {
    if (!running_) {
        return;
    }
    const RunningUpload stopped = std::move(*running_);
    running_.reset();
    VornUploadQueue::defaultQueue()->stopUpload(stopped.number);
    removeUploadCopy(stopped.file);
}

}  // namespace vorn::screens
