/*
 * Bytes put into the stream gather in one string, held_, with no put area beside it, so single
 * characters and blocks alike pass through xsputn into hold, which keeps the bound. writeHeld is
 * the one way out: it empties the string, then writes the note about a drop, then declares the
 * output recovered, in that order. Callers of the stream are told of success throughout; trouble
 * shows in the log and in the counts of held and dropped bytes.
 */
#include "apps/vornia/Runtime/ConsoleOutput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::runtime {
namespace {

// Held beyond this, the bytes are written without waiting for a flush.
constexpr std::size_t kBufferBytes = 64 * 1024;

bool meansReaderGone(int error) {
    return error == EPIPE || error == EBADF || error == ECONNRESET;
}

}  // namespace

ConsoleOutput::ConsoleOutput(Writer writer)
    : writer_(std::move(writer)),
      retry_(std::make_unique<platform::WriteRetry>(
          "the console's output", [this] { writeHeld(); }, "held, not written")) {}

ConsoleOutput::Writer ConsoleOutput::descriptorWriter(int descriptor) {
    return [descriptor](std::string_view bytes) {
        return ::write(descriptor, bytes.data(), bytes.size());
    };
}

ConsoleOutput::int_type ConsoleOutput::overflow(int_type character) {
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        const char byte = traits_type::to_char_type(character);
        xsputn(&byte, 1);
    }
    // A plain eof would report failure and turn the stream bad, so even a call without a character
    // answers something else.
    return traits_type::not_eof(character);
}

std::streamsize ConsoleOutput::xsputn(const char* bytes, std::streamsize count) {
    if (readerGone_) {
        return count;
    }
    if (droppedUnsaid_ != 0) {
        writeHeld();  // the disk may have room again, which ends the drop before these bytes come
    }
    hold({bytes, static_cast<std::size_t>(count)});
    if (held_.size() >= kBufferBytes) {
        writeHeld();
    }
    return count;
}

// With 4194300 bytes held and 10 coming, room is 4: four are kept and six counted as dropped. The
// inner min keeps the unsigned subtraction from wrapping.
void ConsoleOutput::hold(std::string_view bytes) {
    // Once dropping, it drops until the note is held, so the one gap is where the note says.
    const std::size_t room =
        droppedUnsaid_ != 0 ? 0 : kMostHeldBytes - std::min(held_.size(), kMostHeldBytes);
    const std::size_t taken = std::min(room, bytes.size());
    held_.append(bytes.substr(0, taken));
    if (taken == bytes.size()) {
        return;
    }
    // True for the first drop of a gap only, since the count rises below; the last byte held then
    // tells whether a line was cut.
    if (droppedUnsaid_ == 0) {
        droppedMidLine_ = !held_.empty() && held_.back() != '\n';
        platform::logFormat(
            "the console's output holds %d bytes, as many as it keeps: it drops what comes until it can "
            "write again",
            held_.size());
    }
    droppedUnsaid_ += bytes.size() - taken;
    droppedBytes_ += bytes.size() - taken;
}

int ConsoleOutput::sync() {
    writeHeld();
    return 0;
}

bool ConsoleOutput::writeHeld() {
    while (!held_.empty() && !readerGone_) {
        const ssize_t written = writer_(held_);
        if (written > 0) {
            held_.erase(0, static_cast<std::size_t>(written));
            continue;
        }
        // A write of zero bytes sets no errno, so EIO stands for it and the failure is never
        // recorded as 0, which means nothing waits.
        const int error = written < 0 ? errno : EIO;
        if (error == EINTR) {
            continue;
        }
        if (meansReaderGone(error)) {
            readerGone_ = true;
            held_.clear();
            // No one would have read what was dropped either.
            droppedBytes_ = droppedUnsaid_ = 0;
            return false;
        }
        if (holdingFor_ == 0) {
            platform::logFormat(
                "the console's output cannot be written now (%@): it holds %d bytes and writes them once it "
                "can",
                std::strerror(error), held_.size());
        }
        holdingFor_ = error;
        retry_->failed();
        return false;
    }
    // The loop has left held_ empty here, so assigning the note overwrites nothing.
    if (droppedUnsaid_ != 0 && !readerGone_) {
        // Said in the output itself, where the gap is; written at once, as what was held.
        held_ = platform::format("%@[the output dropped %d bytes here: it could not be written]\n",
                                 droppedMidLine_ ? "\n" : "", droppedUnsaid_);
        // Cleared before the nested call, which would otherwise write the note again without end;
        // a note that fails to go out stays held like other bytes.
        droppedUnsaid_ = 0;
        return writeHeld();
    }
    if (holdingFor_ != 0 && held_.empty()) {
        platform::logLine("the console's output takes writes again: what it held is written");
        holdingFor_ = 0;
        retry_->succeeded();
    }
    return held_.empty();
}

std::size_t ConsoleOutput::finish() {
    // writeHeld also answers false when the reader is gone, so that is asked separately to end the
    // tries.
    platform::tryBeforeTheRunEnds([this] { return writeHeld() || readerGone_; });
    if (!held_.empty()) {
        platform::logFormat("the console's output could not write its last %d bytes (%@): they are lost",
                            held_.size(), std::strerror(holdingFor_));
    }
    return held_.size();
}

}  // namespace vorn::runtime
