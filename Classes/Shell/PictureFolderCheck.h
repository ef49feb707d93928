// The local picture folder grows with every picture kept. Sizing it stats every file, and emptying a full
// one removes them all: with tens of thousands of pictures either takes seconds. So a folder that is
// there at the start is checked on a thread of its own a while after the start, and the main thread only
// hears what the check found. A missing folder is made at once, and so is one in place of a link (the
// link itself is removed, never what it points to).
#pragma once

#include <memory>
#include <stop_token>

#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/Foundation/Clock.h"

namespace vorn::platform {
class Timer;
}

namespace vorn::shell {

class PictureFolderCheck {
  public:
    // How long after the start the folder is checked.
    static constexpr platform::Duration kDelay{10};

    PictureFolderCheck() = default;
    // Stops a check under way between two files; what it left is removed by the next start's check.
    ~PictureFolderCheck();
    PictureFolderCheck(const PictureFolderCheck&) = delete;
    PictureFolderCheck& operator=(const PictureFolderCheck&) = delete;

    // Main thread, once the data folder is known.
    void start();

  private:
    void checkInBackground(const std::string& folder);

    std::stop_source stop_;
    std::shared_ptr<platform::Timer> timer_;
    // Last: it goes first, waiting for the step under way once the stop has been asked.
    platform::BackgroundQueue queue_;
};

}  // namespace vorn::shell
