#include "apps/vornia/Runtime/TerminalKeys.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <string_view>
#include <utility>

namespace vorn::runtime {
namespace {

// The mark a terminal sends after a paste (bracketed paste).
constexpr std::string_view kPasteEnd = "\x1b[201~";
// How long a wait for the rest of a paste lasts before `stop` is asked again.
constexpr int kPasteWaitMilliseconds = 100;

// How many bytes a character starting with `lead` has; 0 for a byte no character starts with.
std::size_t characterLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Whether `byte` may follow `start`, the first bytes of a character, within it (no overlong form, no
// surrogate, nothing beyond U+10FFFF).
bool continues(std::string_view start, unsigned char byte) {
    if ((byte & 0xC0U) != 0x80U) {
        return false;
    }
    if (start.size() != 1) {
        return true;
    }
    switch (static_cast<unsigned char>(start.front())) {
        case 0xE0:
            return byte >= 0xA0;
        case 0xED:
            return byte <= 0x9F;
        case 0xF0:
            return byte >= 0x90;
        case 0xF4:
            return byte <= 0x8F;
        default:
            return true;
    }
}

// Takes the byte into `tail`, the last bytes read of a paste; answers whether they are its end mark.
bool endsPaste(std::string& tail, unsigned char byte) {
    tail = tail.substr(tail.size() == kPasteEnd.size() ? 1 : 0) + static_cast<char>(byte);
    return tail == kPasteEnd;
}

bool isLineEnd(unsigned char byte) {
    return byte == '\r' || byte == '\n';
}

}  // namespace

bool TerminalKeys::readSent() {
    std::array<unsigned char, 4096> piece{};
    const ssize_t count = ::read(descriptor_, piece.data(), piece.size());
    if (count <= 0) {
        return false;
    }
    sent_.insert(sent_.end(), piece.begin(), piece.begin() + count);
    return true;
}

void TerminalKeys::sortSent() {
    while (ready_.empty() && broken_.empty() && !sent_.empty()) {
        const unsigned char byte = sent_.front();
        if (pasteTail_) {
            sent_.pop_front();
            if (endsPaste(*pasteTail_, byte)) {
                pasteTail_.reset();
            }
        } else if (skipping_) {
            sent_.pop_front();
            skipping_ = !isLineEnd(byte);
        } else if (held_.empty()) {
            sent_.pop_front();
            const std::size_t length = characterLength(byte);
            if (length == 1) {
                ready_.push_back(byte);
            } else if (length == 0) {
                broken_ = static_cast<char>(byte);
            } else {
                held_ += static_cast<char>(byte);
            }
        } else if (continues(held_, byte)) {
            sent_.pop_front();
            held_ += static_cast<char>(byte);
            if (held_.size() == characterLength(static_cast<unsigned char>(held_.front()))) {
                ready_.insert(ready_.end(), held_.begin(), held_.end());
                held_.clear();
            }
        } else {
            broken_ = std::exchange(held_, {});  // broken by what came, which starts afresh
        }
    }
}

bool TerminalKeys::insertBrokenBytes() {
    sortSent();
    if (broken_.empty()) {
        return false;
    }
    insertIntoLine_(std::exchange(broken_, {}));
    return true;
}

bool TerminalKeys::keyReady() {
    sortSent();
    return !ready_.empty();
}

bool TerminalKeys::moreKeysCame() {
    if (!keyReady() && broken_.empty()) {
        pollfd input{descriptor_, POLLIN, 0};
        if (::poll(&input, 1, 0) > 0) {
            readSent();
        }
    }
    return keyReady();
}

int TerminalKeys::nextKey() {
    while (!keyReady()) {
        if (insertBrokenBytes()) {
            continue;
        }
        if (!readSent()) {
            if (!held_.empty()) {
                insertIntoLine_(std::exchange(held_, {}));  // cut short by the end of the input
            }
            return EOF;
        }
    }
    const unsigned char key = ready_.front();
    ready_.pop_front();
    return key;
}

void TerminalKeys::dropToLineEnd() {
    sent_.insert(sent_.begin(), ready_.begin(), ready_.end());
    ready_.clear();
    held_.clear();
    broken_.clear();
    skipping_ = true;
}

std::optional<unsigned char> TerminalKeys::nextSentByte(const std::function<bool()>& stop) {
    while (sent_.empty()) {
        if (stop()) {
            return std::nullopt;
        }
        pollfd input{descriptor_, POLLIN, 0};
        if (::poll(&input, 1, kPasteWaitMilliseconds) > 0 && !readSent()) {
            return std::nullopt;
        }
    }
    const unsigned char byte = sent_.front();
    sent_.pop_front();
    return byte;
}

TerminalKeys::Paste TerminalKeys::readPaste(std::size_t longest, const std::function<bool()>& stop) {
    // The paste follows the keys line editing has taken: what was sorted of it is read again as sent.
    sent_.insert(sent_.begin(), held_.begin(), held_.end());
    sent_.insert(sent_.begin(), broken_.begin(), broken_.end());
    sent_.insert(sent_.begin(), ready_.begin(), ready_.end());
    ready_.clear();
    held_.clear();
    broken_.clear();
    Paste paste;
    std::string tail;  // the last bytes read, where the end mark shows
    for (auto byte = nextSentByte(stop);; byte = nextSentByte(stop)) {
        if (!byte) {
            paste.cut = true;
            pasteTail_ = tail;
            return paste;
        }
        if (!paste.tooLong) {
            paste.text += *byte == '\r' ? '\n' : static_cast<char>(*byte);
        }
        if (endsPaste(tail, *byte)) {
            break;
        }
        if (paste.text.size() > longest + kPasteEnd.size()) {
            paste.tooLong = true;
            paste.text.clear();
        }
    }
    if (!paste.tooLong) {
        paste.text.resize(paste.text.size() - kPasteEnd.size());
    }
    return paste;
}

}  // namespace vorn::runtime
