/*
 * Sets the pasteboard's string to the share body without testing whether it is empty.
 */
#include "Library/RShareKit/Sharer/Copy/RCopySharer.h"

#include "Platform/Device/Pasteboard.h"

namespace vorn::sharekit {

void RCopySharer::share(const platform::Dictionary& /*params*/) {
    platform::Pasteboard::general().setString(shareBody());
}

}  // namespace vorn::sharekit
