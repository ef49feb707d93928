#include "Classes/Screens/PictureUpload.h"

#include <cerrno>
#include <cstring>
#include <random>

#include "Classes/Screens/BottomBarNotice.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Server/UploadNotifications.h"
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
    : screen_(screen), tag_(std::move(tag)), handlers_(std::move(handlers)) {
    observations_.observe(
        uploadSuccessNotification(tag_), [this](const platform::Notification& notification) {
            if (!takeEnd()) {
                return;
            }
            const auto* reply = notification.objectAs<platform::Dictionary>();
            platform::logFormat("上传成功:%@", reply ? reply->dump() : std::string("(null)"));
            if (handlers_.uploadSucceeded) {
                handlers_.uploadSucceeded(reply ? *reply : platform::Dictionary(), picture_);
            }
        });
    observations_.observe(uploadFailedNotification(tag_), [this](const platform::Notification& notification) {
        if (!takeEnd()) {
            return;
        }
        const auto* reply = notification.objectAs<platform::Dictionary>();
        platform::logFormat("上传失败 : %@", reply ? reply->dump() : std::string("(null)"));
        if (handlers_.uploadFailed) {
            handlers_.uploadFailed(reply ? *reply : platform::Dictionary());
        }
    });
}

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
    file_ = file;
    if (handlers_.uploadStarted) {
        handlers_.uploadStarted();
    }
    VornUploadQueue::defaultQueue()->uploadFile(uploadAddress(), file, kUploadId, tag_);
}

bool PictureUpload::takeEnd() {
    if (replacedUploads_ > 0) {
        --replacedUploads_;
        return false;
    }
    if (file_) {
        removeUploadCopy(*file_);
        file_.reset();
    }
    return true;
}

// The queue still reports the end of an upload it cancels; that report is not the new upload's.
void PictureUpload::cancelRunningUpload() {
    if (!file_) {
        return;
    }
    ++replacedUploads_;
    const std::string file = *file_;
    file_.reset();
    platform::NotificationCenter::defaultCenter().post(cancelUploadNotification(tag_), kUploadId);
    removeUploadCopy(file);
}

}  // namespace vorn::screens
