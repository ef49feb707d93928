/*
 * Measures UTF-8 text by walking it character by character and feeding each code point to a
 * UnitCount, which turns its tallies into units on request. Both the measuring and the cutting use
 * that one counter, so a cut agrees with the measured length.
 */
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"

#include <cmath>
#include <cwctype>

#include "Platform/Foundation/Utf8.h"

namespace vorn {
namespace {

// Running counts of the three classes of UTF-16 code units.
class UnitCount {
  public:
    explicit UnitCount(BlankText blankText = BlankText::CountsZero) : blankText_(blankText) {}

    void add(char32_t value) {
        if (value > 0xFFFF) {  // a surrogate pair: two units outside ASCII
            nonAscii_ += 2;
            anyNonBlank_ = true;
        } else if (isBlank(value)) {
            ++halves_;
        } else {
            ++(value > 127 ? nonAscii_ : halves_);
            anyNonBlank_ = true;
        }
    }
    std::int64_t units() const {
        // Three spaces count 0 here, but with CountsBlanks they give ceil(3 / 2) = 2. Two ASCII
        // letters and one Chinese character give 1 + ceil(2 / 2) = 2.
        if (!anyNonBlank_ && blankText_ == BlankText::CountsZero) {
            return 0;
        }
        // The half is taken in single precision, as the counting has always done.
        return nonAscii_ + static_cast<std::int64_t>(std::ceil(static_cast<float>(halves_) / 2.0F));
    }

  private:
    static bool isBlank(char32_t value) {
        // What counts as a blank above 127 depends on the current C locale, through iswblank.
        return value == U' ' || value == U'\t' || (value > 127 && std::iswblank(static_cast<wint_t>(value)));
    }

    BlankText blankText_;
    std::int64_t nonAscii_ = 0;
    std::int64_t halves_ = 0;
    bool anyNonBlank_ = false;
};

}  // namespace

std::int64_t displayUnits(std::string_view text) {
    return weightedLength(text, BlankText::CountsZero);
}

std::int64_t weightedLength(std::string_view text, BlankText blankText) {
    UnitCount count(blankText);
    for (std::size_t at = 0; at < text.size();) {
        const platform::Utf8Character next = platform::utf8CharacterAt(text, at);
        count.add(next.codePoint);
        at += next.length;
    }
    return count.units();
}

std::string_view shortestBeginningReaching(std::string_view text, std::int64_t units) {
    UnitCount count;
    std::size_t at = 0;
    // The total can jump by more than one: leading blanks count 0 until a non-blank arrives, so
    // three spaces and a letter go from 0 to 2 at once.
    while (count.units() < units && at < text.size()) {
        const platform::Utf8Character next = platform::utf8CharacterAt(text, at);
        count.add(next.codePoint);
        at += next.length;
    }
    return text.substr(0, at);
}

std::string cutToDisplayUnits(std::string_view text, std::int64_t limit) {
    if (displayUnits(text) <= limit) {
        return std::string(text);
    }
    // With limit 10, twelve Chinese characters are cut to seven. A limit of 3 or less gives the
    // empty text for anything too long.
    return std::string(shortestBeginningReaching(text, limit - 3));
}

}  // namespace vorn
