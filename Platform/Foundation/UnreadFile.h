// What a store does with a stored file its read gave no bytes of. Only a file refused for good (no small
// regular file: FileReading::Outcome::Refused) is ever removed or replaced for its read. One whose open or
// read failed for the moment (an I/O error, a permission) is left where it is: the read is a miss this
// time, and a later one may succeed.
#pragma once

#include "Platform/Foundation/FileManager.h"

namespace vorn::platform {

// Says in the log why the read gave no bytes (nothing for a missing file) and, for a failure of the
// moment, that the file stays for a later read.
void logUnreadFile(const FileReading& reading);

}  // namespace vorn::platform
