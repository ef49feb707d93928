#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"

#include <nlohmann/json.hpp>
#include <string>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Utf8.h"

namespace vorn {
namespace {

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
        const platform::Utf8Character character = platform::utf8CharacterAt(bytes, at);
        if (!character.wellFormed) {
            return std::nullopt;
        }
        units += character.codePoint >= 0x10000 ? 2 : 1;
        at += character.length;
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
        return {std::move(value), {}, body};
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
