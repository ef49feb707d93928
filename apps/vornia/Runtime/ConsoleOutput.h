// The console's standard output, written straight to its descriptor rather than through the C library's
// stream, which drops whatever it holds at the first failed write and takes nothing more after it.
//
// A write that fails for want of room (a full disk or quota) or an I/O error keeps what it could not write,
// in order, and tries again: at the next write or flush, and on the main run loop after a pause
// (WriteRetry.h), so the output catches up by itself once the disk has room, whether or not more comes. The
// log says when the output starts to hold and when it has caught up. It holds at most kMostHeldBytes: beyond
// them it drops what comes next rather than what it holds, so the output reads on without a gap from where it
// stopped; once it has caught up it writes a line that says how much it dropped, and whatever it dropped
// makes the run's status a failure's, as the bytes it could not write do. An output whose reader went away (a
// closed pipe or socket) or that was never open takes nothing more: no one reads it, and the run ends by the
// watch that sees it (TerminalSignals.h).
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "Platform/Foundation/WriteRetry.h"

namespace vorn::runtime {

class ConsoleOutput final : public std::streambuf {
  public:
    // Writes some of the bytes as write(2) does: answers how many, or -1 with errno set.
    using Writer = std::function<ssize_t(std::string_view bytes)>;

    // Four minutes of a busy session's output many times over, and small beside the run's memory.
    static constexpr std::size_t kMostHeldBytes = 4 * 1024 * 1024;

    explicit ConsoleOutput(Writer writer);
    // The writer of a descriptor (standard output's).
    static Writer descriptorWriter(int descriptor);

    // The end of the run: the last tries at what is held (tryBeforeTheRunEnds); answers the bytes that
    // still could not be written, which the log names.
    std::size_t finish();
    std::size_t heldBytes() const { return held_.size(); }
    // What the run's output dropped, held full, over the whole run.
    std::size_t droppedBytes() const { return droppedBytes_; }

  protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    // Always succeeds: what cannot be written now is held, never lost, so the stream stays good.
    int sync() override;

  private:
    // Writes what is held as far as the output takes it; answers whether all of it went.
    bool writeHeld();
    // Takes what comes into what is held, as far as the bound lets it; counts the rest dropped.
    void hold(std::string_view bytes);

    Writer writer_;
    std::string held_;
    // Set once the output's reader is gone: what comes is dropped.
    bool readerGone_ = false;
    // The errno of the failure the output holds for; 0 while nothing waits.
    int holdingFor_ = 0;
    std::size_t droppedBytes_ = 0;
    // Dropped since the note that says so was last held.
    std::size_t droppedUnsaid_ = 0;
    // Whether the drop cut a line, which the note then ends first.
    bool droppedMidLine_ = false;
    std::unique_ptr<platform::WriteRetry> retry_;
};

}  // namespace vorn::runtime
