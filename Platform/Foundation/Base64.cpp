#include "Platform/Foundation/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace vorn::platform {
namespace {

struct EncodeContextDeleter {
    void operator()(EVP_ENCODE_CTX* context) const { EVP_ENCODE_CTX_free(context); }
};

bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}

// OpenSSL's decoder also skips blanks and stops at '-' (a PEM boundary), which would let text that is
// not Base64 through; only the alphabet, padding and line breaks are let in.
bool hasOnlyBase64Characters(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isBase64Character(c) || c == '\n' || c == '\r'; });
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    if (bytes.size() > INT_MAX / 4 * 3) {
        return {};  // beyond what the encoder takes in one call; nothing the system holds is that long
    }
    std::string encoded((bytes.size() + 2) / 3 * 4 + 1, '\0');  // with room for the ending NUL
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), bytesOf(bytes),
                                       static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(std::max(length, 0)));
    return encoded;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() > INT_MAX || !hasOnlyBase64Characters(text)) {
        return std::nullopt;
    }
    const std::unique_ptr<EVP_ENCODE_CTX, EncodeContextDeleter> context(EVP_ENCODE_CTX_new());
    if (!context) {
        return std::nullopt;
    }
    EVP_DecodeInit(context.get());
    // The decoder writes at most three bytes for every four characters, plus a group it held back.
    std::string decoded(text.size() / 4 * 3 + 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(decoded.data());
    int written = 0;
    if (EVP_DecodeUpdate(context.get(), out, &written, bytesOf(text), static_cast<int>(text.size())) < 0) {
        return std::nullopt;
    }
    int last = 0;
    if (EVP_DecodeFinal(context.get(), out + written, &last) < 0) {
        return std::nullopt;
    }
    decoded.resize(static_cast<std::size_t>(written + last));
    return decoded;
}

}  // namespace vorn::platform
