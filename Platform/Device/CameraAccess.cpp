/*
 * Holds the single camera permission state that shared() hands out.
 */
#include "Platform/Device/CameraAccess.h"

namespace vorn::platform {

CameraAccess& CameraAccess::shared() {
    static CameraAccess access;
    return access;
}

}  // namespace vorn::platform
