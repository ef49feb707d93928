/*
 * Appends each copied text to the shared history, then announces it.
 */
#include "Platform/Device/Pasteboard.h"

#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::platform {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

void Pasteboard::setString(std::string text) {
    copies_.push_back(std::move(text));
    // Reads the stored copy, as `text` has been moved from by now.
    NotificationCenter::defaultCenter().post(kPasteboardCopiedNotification, {},
                                             Dictionary{{"text", copies_.back()}});
}

}  // namespace vorn::platform
