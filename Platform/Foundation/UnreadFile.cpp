/*
 * Turns a reading's outcome into at most one log line: Failed is tested first, then whether the
 * problem text is empty.
 */
#include "Platform/Foundation/UnreadFile.h"

#include "Platform/Foundation/Log.h"

namespace vorn::platform {

void logUnreadFile(const FileReading& reading) {
    if (reading.outcome == FileReading::Outcome::Failed) {
        logFormat("%@: left in place for a later read", reading.problem);
    } else if (!reading.problem.empty()) {
        logLine(reading.problem);
    }
}

}  // namespace vorn::platform
