/*
 * Measures text by splitting it into UTF-8 characters and adding up fixed em widths times the
 * point size, without consulting any real typeface. Single-line width and wrapped size share the
 * same split and width rule, so they agree on each character.
 */
#include "Platform/UI/Font.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Utf8.h"

namespace vorn::platform {
namespace {

constexpr double kLineHeightInEms = 1.2;

}  // namespace

std::vector<std::string> utf8Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8CharacterAt(text, at).length;
        characters.emplace_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

double emWidth(std::string_view character) {
    // The cast matters where char is signed: a lead byte such as 0xC3 would otherwise be negative
    // and pass as ASCII.
    return !character.empty() && static_cast<unsigned char>(character[0]) < 0x80 ? 0.5 : 1.0;
}

double Font::lineHeight() const {
    // Rounded up to a whole point: size 17 gives 20.4, so 21.
    return std::ceil(size_ * kLineHeightInEms);
}

double Font::widthOf(std::string_view text) const {
    double ems = 0;
    for (const std::string& character : utf8Characters(text)) {
        ems += emWidth(character);
    }
    return ems * size_;
}

Size Font::sizeOf(std::string_view text, double maxWidth, int maxLines) const {
    if (text.empty()) {
        return {0, 0};
    }
    int lines = 1;
    double lineWidth = 0;
    double widest = 0;
    for (const std::string& character : utf8Characters(text)) {
        if (character == "\n") {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
            continue;
        }
        const double width = emWidth(character) * size_;
        // Breaks fall between any two characters, not at words. At size 10 and width 12, "abcde"
        // becomes ab, cd, e: 10 wide and 36 high. Requiring lineWidth > 0 keeps an overwide
        // character from leaving an empty line before it.
        if (maxWidth > 0 && lineWidth > 0 && lineWidth + width > maxWidth) {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
        }
        lineWidth += width;
    }
    widest = std::max(widest, lineWidth);
    if (maxLines > 0) {
        lines = std::min(lines, maxLines);
    }
    if (maxWidth > 0) {
        widest = std::min(widest, maxWidth);
    }
    return {std::ceil(widest), lineHeight() * lines};
}

}  // namespace vorn::platform
