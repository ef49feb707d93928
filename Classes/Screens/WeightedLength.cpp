/*
 * Weighs UTF-8 text by decoding it one code point at a time and feeding each to a counter.
 * weightedLength drives the loop, advancing by the byte count codePointAt reports, which is at
 * least 1, so broken input cannot stall it.
 */
#include "Classes/Screens/WeightedLength.h"

#include <cmath>

namespace vorn::screens {

CodePoint codePointAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t value = lead;
    // The lead byte gives the length and the top bits; each following byte adds six. E4 BD A0
    // starts at 4, then gives 0x13D, then 0x4F60.
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07U;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0FU;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1FU;
    } else {
        return {lead, 1};
    }
    // A sequence cut off by the end of the text counts as its lead byte alone.
    if (at + length > text.size()) {
        return {lead, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0U) != 0x80U) {
            return {lead, 1};
        }
        value = (value << 6U) | (next & 0x3FU);
    }
    return {value, length};
}

void WeightedLengthCounter::add(char32_t codePoint) {
    if (codePoint > 0xFFFF) {  // a surrogate pair: two units outside ASCII
        wideUnits_ += 2;
    } else if (codePoint > 0x7F) {
        ++wideUnits_;
    } else {
        ++halves_;
    }
    anyNonBlank_ = anyNonBlank_ || (codePoint != U' ' && codePoint != U'\t');
}

// Three ASCII letters and one Chinese character give 1 + ceil(1.5) = 3.
std::int64_t WeightedLengthCounter::length() const {
    if (!anyNonBlank_ && blankText_ == BlankText::CountsZero) {
        return 0;
    }
    // The half is taken in single precision, as the counting has always done.
    return wideUnits_ + static_cast<std::int64_t>(std::ceil(static_cast<float>(halves_) / 2.0F));
}

std::int64_t weightedLength(std::string_view text, BlankText blankText) {
    WeightedLengthCounter counter(blankText);
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint next = codePointAt(text, at);
        counter.add(next.value);
        at += next.bytes;
    }
    return counter.length();
}

}  // namespace vorn::screens
