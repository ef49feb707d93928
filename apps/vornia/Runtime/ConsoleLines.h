// Console input cut into lines, however it comes (a script, a pipe), holding at most one line of a
// length no command needs: a longer line is refused as soon as it passes that length, and the rest of
// it is dropped piece by piece as it comes, up to its end, so input without a line end (a device that
// never ends, say) costs no more memory than one line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::runtime {

// Longer than any command needs (a `push` carries 4 KB at most, an `open` record a few hundred bytes).
inline constexpr std::size_t kLongestConsoleLine = 64 * 1024;

// A paste of several lines at a terminal, all of them.
inline constexpr std::size_t kLongestPaste = 1024 * 1024;

// What the console tells of a line longer than kLongestConsoleLine.
std::string longLineRefusal();
// What it tells of a paste longer than kLongestPaste, or holding a line too long.
std::string longPasteRefusal();

struct ConsoleLine {
    std::string text;      // without its line end; empty for a line too long
    bool tooLong = false;  // refused: longer than kLongestConsoleLine
};

class ConsoleLines {
  public:
    explicit ConsoleLines(std::size_t longest = kLongestConsoleLine) : longest_(longest) {}

    // The next piece of input: take `next` until it answers none before giving another, so that no more
    // than one line and one piece are held.
    void take(std::string_view piece);
    // The next line the pieces taken complete; a line too long, once, as soon as it is too long.
    std::optional<ConsoleLine> next();
    // At the end of the input: its last line, when it has no line end.
    std::optional<ConsoleLine> last();

  private:
    std::size_t longest_;
    std::string pending_;
    std::size_t start_ = 0;  // where the first line not yet given starts in `pending_`
    bool skipping_ = false;  // the rest of a line too long is dropped up to its end
};

}  // namespace vorn::runtime
