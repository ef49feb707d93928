// JSON text parsed into a value in one pass: the nesting limit is kept while the value is built, not by
// a scan of its own before it.
#include <nlohmann/json.hpp>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NestingLimit.h"
#include "Platform/Foundation/Value.h"

namespace vorn::platform {
namespace {

// Builds the value as the library's own parser does, and stops the parse at the first array or object
// opened deeper than the limit.
class DepthLimitedBuilder {
  public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Dictionary>;
    using number_integer_t = Dictionary::number_integer_t;
    using number_unsigned_t = Dictionary::number_unsigned_t;
    using number_float_t = Dictionary::number_float_t;
    using string_t = Dictionary::string_t;
    using binary_t = Dictionary::binary_t;

    DepthLimitedBuilder(Dictionary& result, std::size_t limit)
        : builder_(result, /*allow_exceptions_=*/false), limit_(limit) {}

    bool tooDeep() const { return tooDeep_; }
    bool failed() const { return tooDeep_ || builder_.is_errored(); }

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(string_t& value) { return builder_.string(value); }
    bool binary(binary_t& value) { return builder_.binary(value); }
    bool key(string_t& value) { return builder_.key(value); }
    bool start_object(std::size_t elements) { return enter() && builder_.start_object(elements); }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t elements) { return enter() && builder_.start_array(elements); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        return builder_.parse_error(position, token, error);
    }

  private:
    bool enter() {
        tooDeep_ = ++depth_ > limit_;
        return !tooDeep_;
    }

    Builder builder_;
    std::size_t limit_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

Dictionary parseJson(std::string_view text, std::size_t nestingLimit) {
    // The library's reader takes a NUL byte for the end of the text, so "{}" with anything after a NUL
    // would read as JSON; no JSON text holds one (not even in a string, where it must be escaped).
    if (text.find('\0') != std::string_view::npos) {
        return absentValue();
    }
    Dictionary result;
    DepthLimitedBuilder builder(result, nestingLimit);
    const bool parsed = Dictionary::sax_parse(text.begin(), text.end(), &builder,
                                              nlohmann::detail::input_format_t::json, /*strict=*/true);
    if (builder.tooDeep()) {
        logFormat("JSON refused: nested deeper than %d levels", nestingLimit);
        return absentValue();
    }
    if (!parsed || builder.failed()) {
        return absentValue();
    }
    return result;
}

}  // namespace vorn::platform
