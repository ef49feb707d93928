/*
 * Gathers pieces in one buffer and gives lines out by moving start_ along it; the given bytes go
 * at the following take. While skipping_ is set the buffer holds nothing left to give, and take
 * discards input up to the next line end.
 */
#include "apps/vornia/Runtime/ConsoleLines.h"

#include <utility>

namespace vorn::runtime {

std::string longLineRefusal() {
    return "the line is longer than " + std::to_string(kLongestConsoleLine) +
           " bytes, more than any command takes: it is skipped to its end, and nothing was done";
}

std::string longPasteRefusal() {
    return "the paste is longer than " + std::to_string(kLongestPaste) +
           " bytes or holds a line longer than " + std::to_string(kLongestConsoleLine) +
           ", more than any command takes: nothing of it was typed";
}

void ConsoleLines::take(std::string_view piece) {
    // Erasing once per piece spares moving the remaining text for every line.
    pending_.erase(0, std::exchange(start_, 0));
    if (skipping_) {
        const std::size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            return;
        }
        skipping_ = false;
        piece.remove_prefix(end + 1);
    }
    pending_.append(piece);
}

std::optional<ConsoleLine> ConsoleLines::next() {
    const std::size_t end = pending_.find('\n', start_);
    const std::size_t length = (end == std::string::npos ? pending_.size() : end) - start_;
    if (length > longest_) {
        // Its end may never come: refused now, and what has come of it dropped.
        skipping_ = end == std::string::npos;
        // With a limit of 4, abcdef is refused and start_ becomes 6; a next piece of gh, line end,
        // ok then leaves only ok.
        start_ = skipping_ ? pending_.size() : end + 1;
        return ConsoleLine{.tooLong = true};
    }
    if (end == std::string::npos) {
        return std::nullopt;
    }
    ConsoleLine line{.text = pending_.substr(start_, length)};
    start_ = end + 1;
    return line;
}

std::optional<ConsoleLine> ConsoleLines::last() {
    // Complete lines still waiting go first, so call until none.
    if (auto line = next()) {
        return line;
    }
    if (skipping_ || start_ == pending_.size()) {
        return std::nullopt;
    }
    ConsoleLine line{.text = pending_.substr(start_)};
    start_ = pending_.size();
    return line;
}

}  // namespace vorn::runtime
