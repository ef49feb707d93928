#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"

#include <nlohmann/json.hpp>
#include <string>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

// Bytes a UTF-8 sequence takes, from its lead byte; 0 for a byte that cannot lead one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

std::uint32_t decodeSequence(std::string_view bytes, std::size_t at, std::size_t length) {
    static constexpr unsigned char kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::uint32_t codePoint = static_cast<unsigned char>(bytes[at]) & kLeadMasks[length];
    for (std::size_t i = 1; i < length; ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    }
    return codePoint;
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool isShortestForm(std::uint32_t codePoint, std::size_t length) {
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
           (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// Why text that did not parse is not JSON: read again (only on that path) by a reader that builds
// nothing and notes where the parse stopped.
class ParseFailure final : public nlohmann::json_sax<platform::Dictionary> {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return ++depth_ <= platform::kMaxJsonNestingDepth; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return ++depth_ <= platform::kMaxJsonNestingDepth; }
    bool end_array() override { return --depth_, true; }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        position_ = position;
        return false;
    }

    static std::string of(std::string_view text) {
        ParseFailure failure;
        platform::Dictionary::sax_parse(text.begin(), text.end(), &failure,
                                        nlohmann::detail::input_format_t::json, /*strict=*/true);
        if (failure.depth_ > platform::kMaxJsonNestingDepth) {
            return "nested too deep";
        }
        if (failure.position_ > text.size()) {
            return platform::format("cut short after %d bytes", static_cast<long long>(text.size()));
        }
        return platform::format("not JSON at byte %d", static_cast<long long>(failure.position_));
    }

  private:
    std::size_t depth_ = 0;
    std::size_t position_ = 0;
};

}  // namespace

std::optional<std::size_t> utf16LengthOfUtf8(std::string_view bytes) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(bytes[at]));
        if (length == 0 || at + length > bytes.size()) {
            return std::nullopt;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if (!isContinuation(bytes[at + i])) {
                return std::nullopt;
            }
        }
        const std::uint32_t codePoint = decodeSequence(bytes, at, length);
        if (!isShortestForm(codePoint, length)) {
            return std::nullopt;
        }
        units += codePoint >= 0x10000 ? 2 : 1;
        at += length;
    }
    return units;
}

platform::Dictionary jsonValueOfText(std::optional<std::string_view> text) {
    if (!text) {
        return nullptr;
    }
    platform::Dictionary value = platform::parseJson(*text);
    if (!value.is_object() && !value.is_array()) {
        return nullptr;
    }
    return value;
}

ReplyReading readWrappedReply(std::string_view body) {
    // A UTF-16 unit takes at most four bytes, so a body this long is long enough if it is UTF-8 at all;
    // whether it is, the parser checks as it reads (the prefix it does not read is plain ASCII).
    constexpr std::size_t kSurelyLongEnough = 4 * kShortestReplyLength;
    if (body.size() < kSurelyLongEnough) {
        const auto length = utf16LengthOfUtf8(body);
        if (!length) {
            return {nullptr, "not UTF-8"};
        }
        if (*length < kShortestReplyLength) {
            return {nullptr, platform::format("%d bytes, shorter than any reply",
                                              static_cast<long long>(body.size()))};
        }
    }
    const std::string prefix = std::string(kJsonCallbackName) + "(";
    if (platform::startsWith(body, prefix)) {
        body.remove_prefix(prefix.size());
    }
    if (platform::endsWith(body, ")")) {
        body.remove_suffix(1);
    }
    platform::Dictionary value = platform::parseJson(body);
    if (value.is_object() || value.is_array()) {
        return {std::move(value), {}};
    }
    // What went wrong is worked out only on this path, so a reply that reads costs nothing more.
    if (!value.is_discarded()) {
        return {nullptr, "JSON that is neither an object nor an array"};
    }
    if (!utf16LengthOfUtf8(body)) {
        return {nullptr, "not UTF-8"};
    }
    return {nullptr, ParseFailure::of(body)};
}

platform::Dictionary valueOfWrappedReply(std::string_view body) {
    return readWrappedReply(body).value;
}

void logRefusedReply(std::string_view action, const ReplyReading& reading) {
    if (!reading.problem.empty()) {
        platform::logFormat("reply of %@ refused: %@", action, reading.problem);
    }
}

}  // namespace vorn
