/*
 * Decides at the start how the local picture folder is checked. A missing folder, or one whose
 * link cannot be removed, goes to the storage manager on the main thread. A real one waits for a
 * timer, whose call moves the sizing to the background queue; a result returns to the main run
 * loop only when the folder was emptied.
 */
#include "Classes/Shell/PictureFolderCheck.h"

#include <string>

#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::shell {

PictureFolderCheck::~PictureFolderCheck() {
    stop_.request_stop();
    if (timer_) {
        // The timer's callback captures this, so it must not fire once the object goes.
        timer_->invalidate();
    }
}

void PictureFolderCheck::start() {
    const std::string folder = VornLocalManager::imageFolderPath();
    const auto& files = platform::FileManager::defaultManager();
    // A link in the folder's place goes at once, so that no picture is written through it meanwhile.
    if (!files.removeLinkAt(folder) || !files.isDirectory(folder)) {
        VornLocalManager::sharedManager().checkImageCaches();
        return;
    }
    timer_ = platform::RunLoop::main().schedule(kDelay, [this, folder] { checkInBackground(folder); });
}

void PictureFolderCheck::checkInBackground(const std::string& folder) {
    // The task holds copies of the folder and the stop token, not this.
    queue_.async([folder, stop = stop_.get_token()] {
        const ImageFolderCheck check = VornLocalManager::checkImageFolder(folder, stop);
        if (check.emptied) {
            platform::RunLoop::main().post([bytes = check.bytes] {
                platform::logFormat("the picture folder held %@ bytes and was emptied",
                                    std::to_string(bytes));
            });
        }
    });
}

}  // namespace vorn::shell
