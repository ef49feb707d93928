// The bytes a terminal sends, read a piece at a time and handed to line editing a key at a time.
//
// Line editing waits for the rest of a character whose first bytes came, and, when something else comes
// instead (a line end, another character), keeps bytes of it for the next line. Here only whole UTF-8
// characters reach it: the bytes of a broken sequence are put into the line being typed as they came,
// where they stand, so that the line holds exactly what was sent (and is refused whole, since it is no
// UTF-8 text), and the next line starts clean.
//
// A paste the terminal marks is read here too, as sent, up to a bound: a paste or a typed line may not
// grow without end.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace vorn::runtime {

class TerminalKeys {
  public:
    // `insertIntoLine` puts bytes into the line being typed at the cursor, bypassing line editing's
    // reading of characters.
    explicit TerminalKeys(int descriptor, std::function<void(const std::string&)> insertIntoLine)
        : descriptor_(descriptor), insertIntoLine_(std::move(insertIntoLine)) {}

    // Reads what the terminal has sent, a piece at most; false at the end of the input (or an error).
    bool readSent();
    // Puts the bytes of a broken sequence that come next into the line; answers whether there were any.
    // Done between keys, never while line editing reads several at once, so that they keep their place.
    bool insertBrokenBytes();
    // Whether `nextKey` has a key for line editing without reading: none while a character cut short
    // waits for the bytes that end or break it, or broken bytes wait to be put into the line first.
    bool keyReady();
    // The next key for line editing; reads (waiting) when none was sent yet. EOF at the end of the input.
    int nextKey();
    // Whether line editing may read one more key at once: a key is ready, or one came as it was asked.
    bool moreKeysCame();

    // Drops what was sent up to the next line end (which stays), with what it has read of a broken
    // character: the rest of a line refused as too long.
    void dropToLineEnd();

    struct Paste {
        std::string text;
        bool tooLong = false;  // longer than `longest`: its text is dropped
        bool cut = false;      // `stop` held before its end came: the rest of it is dropped as it comes
    };
    // The text of a paste whose start line editing has just read, as sent, up to its end mark (which is
    // not kept), line ends written "\n". Waits for the rest while it is still being sent, asking `stop`
    // between its waits; drops the text beyond `longest` bytes.
    Paste readPaste(std::size_t longest, const std::function<bool()>& stop);

  private:
    // The next byte sent, reading when none is held; none at the end of the input (or when `stop` holds
    // while it waits).
    std::optional<unsigned char> nextSentByte(const std::function<bool()>& stop);
    // Sorts the bytes sent into keys as far as they go without more bytes.
    void sortSent();

    int descriptor_;
    std::function<void(const std::string&)> insertIntoLine_;
    std::deque<unsigned char> sent_;   // read, not yet sorted into keys
    std::deque<unsigned char> ready_;  // keys for line editing, whole characters
    std::string held_;                 // the start of a character whose other bytes have not come
    std::string broken_;               // the bytes of a broken sequence, for the line
    bool skipping_ = false;            // dropping what was sent up to the next line end
    // The last bytes of a paste left unread (a signal came) while the rest of it is dropped up to its end
    // mark; none while no paste is being dropped.
    std::optional<std::string> pasteTail_;
};

}  // namespace vorn::runtime
