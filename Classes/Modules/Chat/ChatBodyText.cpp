#include "Classes/Modules/Chat/ChatBodyText.h"

namespace vorn::chat {
namespace {

// A byte that goes on a UTF-8 sequence rather than beginning a character.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::size_t maxShownBodyCharacters() {
    return VORN_MAX_CHAT_BODY_CHARACTERS;
}

std::string shownChatBody(std::string_view body, std::size_t limit) {
    if (body.size() <= limit) {
        return std::string(body);  // no more bytes than the limit: no more characters either
    }
    std::size_t characters = 0;
    for (std::size_t at = 0; at < body.size(); ++at) {
        if (continuesCharacter(body[at])) {
            continue;
        }
        if (characters == limit) {
            return std::string(body.substr(0, at)).append(kCutMark);
        }
        ++characters;
    }
    return std::string(body);
}

}  // namespace vorn::chat
