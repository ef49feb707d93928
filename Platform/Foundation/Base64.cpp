#include "Platform/Foundation/Base64.h"

#include <array>

namespace vorn::platform {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeDecodingTable() {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> kDecodingTable = makeDecodingTable();

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t remaining = bytes.size() - i;
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (remaining > 1) {
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (remaining > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        encoded += kAlphabet[(group >> 18) & 0x3F];
        encoded += kAlphabet[(group >> 12) & 0x3F];
        encoded += remaining > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        encoded += remaining > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    return encoded;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (c != '\n' && c != '\r') {
            compact += c;
        }
    }
    if (compact.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string decoded;
    decoded.reserve(compact.size() / 4 * 3);
    for (std::size_t i = 0; i < compact.size(); i += 4) {
        const bool last = i + 4 == compact.size();
        int padding = 0;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = compact[i + j];
            if (c == '=') {
                // Padding only at the end of the last group, and at most two.
                if (!last || j < 2) {
                    return std::nullopt;
                }
                ++padding;
                group <<= 6;
                continue;
            }
            const int value = kDecodingTable[static_cast<unsigned char>(c)];
            if (value < 0 || padding > 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        decoded += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2) {
            decoded += static_cast<char>((group >> 8) & 0xFF);
        }
        if (padding < 1) {
            decoded += static_cast<char>(group & 0xFF);
        }
    }
    return decoded;
}

}  // namespace vorn::platform
