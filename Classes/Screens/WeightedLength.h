// How long a text is for the length limits of the forms and shares: over its UTF-16 code units, every
// ASCII unit (blanks included) counts one half and every other unit one, the halves summed and rounded
// up once. The rules differ only in a text of blanks alone (space and tab): some count it as nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorn::screens {

enum class BlankText {
    CountsZero,    // a text with nothing but blanks weighs 0
    CountsBlanks,  // its blanks count one half each, as in any other text
};

// Adds up a text one code point at a time, for callers that cut a text at a weight.
class WeightedLengthCounter {
  public:
    explicit WeightedLengthCounter(BlankText blankText) : blankText_(blankText) {}

    void add(char32_t codePoint);
    std::int64_t length() const;

  private:
    BlankText blankText_;
    std::int64_t wideUnits_ = 0;
    std::int64_t halves_ = 0;
    bool anyNonBlank_ = false;
};

std::int64_t weightedLength(std::string_view text, BlankText blankText);

// The code point at `at` of a UTF-8 text and its length in bytes; a byte that does not start a
// well-formed sequence stands for itself.
struct CodePoint {
    char32_t value = 0;
    std::size_t bytes = 1;
};
CodePoint codePointAt(std::string_view text, std::size_t at);

}  // namespace vorn::screens
