/*
 * Turns a label's text into what is drawn: displayedFont picks the size, wrap breaks the text into
 * lines, and truncate cuts what does not fit. The measuring methods start from displayedFont too,
 * so drawn and measured text use the same font. Nothing is cached; each call works from the
 * current text, font and bounds.
 */
#include "Platform/UI/Label.h"

#include <algorithm>
#include <cmath>

namespace vorn::platform {
namespace {

constexpr std::string_view kEllipsis = "...";

// Lines of `text` broken at `width` (0: only at line breaks).
std::vector<std::string> wrap(std::string_view text, const Font& font, double width) {
    // Starts with one line, so text ending in a line break yields an empty last line.
    std::vector<std::string> lines(1);
    double lineWidth = 0;
    for (const std::string& character : utf8Characters(text)) {
        if (character == "\n") {
            lines.emplace_back();
            lineWidth = 0;
            continue;
        }
        const double characterWidth = emWidth(character) * font.pointSize();
        // Breaks fall between characters, not words. The lineWidth > 0 test lets a character wider
        // than the whole width stand on its own line instead of leaving an empty one before it.
        if (width > 0 && lineWidth > 0 && lineWidth + characterWidth > width) {
            lines.emplace_back();
            lineWidth = 0;
        }
        lines.back() += character;
        lineWidth += characterWidth;
    }
    return lines;
}

// The line cut so that it and the ellipsis fit in `width`.
std::string truncate(std::string_view line, const Font& font, double width) {
    std::string kept;
    // The ellipsis is paid for first. If it takes 15 of a width of 50 and characters are 10 wide,
    // three are kept (45), as a fourth would reach 55. It is added even when no character fits.
    double used = font.widthOf(kEllipsis);
    for (const std::string& character : utf8Characters(line)) {
        used += emWidth(character) * font.pointSize();
        if (used > width) {
            break;
        }
        kept += character;
    }
    return kept + std::string(kEllipsis);
}

}  // namespace

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

Font Label::displayedFont() const {
    if (!adjustsFontSize_ || lines_ != 1 || text_.empty()) {
        return font_;
    }
    const double width = font_.widthOf(text_);
    if (width <= bounds().width() || width == 0) {
        return font_;
    }
    // Text 200 wide at 17 points in a label 150 wide gives 12.75, floored to 12. The minimum wins
    // over the fit, so the text may still be too wide, and displayedLines then cuts it.
    const double fitting = std::floor(font_.pointSize() * bounds().width() / width);
    return font_.withSize(std::max(fitting, minimumFontSize_));
}

std::vector<std::string> Label::displayedLines() const {
    if (text_.empty()) {
        return {};
    }
    const Font font = displayedFont();
    const double width = bounds().width();
    // A single-line label breaks only where the text does; other labels wrap at the width.
    std::vector<std::string> lines = wrap(text_, font, lines_ == 1 ? 0 : width);
    // Zero or a negative number of lines sets no limit of its own; the height still does.
    std::size_t limit = lines_ > 0 ? static_cast<std::size_t>(lines_) : lines.size();
    // A label shows only the lines its height holds.
    const auto fitting =
        static_cast<std::size_t>(std::max(1.0, std::floor(bounds().height() / font.lineHeight())));
    limit = std::min(limit, fitting);
    if (lines.size() > limit) {
        lines.resize(limit);
        // The last kept line gets the ellipsis even if it fits by itself, to show that text was
        // dropped.
        lines.back() = truncate(lines.back(), font, width);
    }
    for (std::string& line : lines) {
        // Catches lines still too wide, chiefly in single-line labels, which were not wrapped. A
        // line cut just above already ends in the ellipsis and must not get a second one.
        if (width > 0 && font.widthOf(line) > width && !line.ends_with(kEllipsis)) {
            line = truncate(line, font, width);
        }
    }
    return lines;
}

Rect Label::textRectForBounds(const Rect& bounds, int lines) const {
    const Font font = displayedFont();
    const Size needed = font.sizeOf(text_, lines == 1 ? 0 : bounds.width(), lines);
    return {bounds.origin,
            Size{std::min(needed.width, bounds.width()), std::min(needed.height, bounds.height())}};
}

Rect Label::drawnTextRect() const {
    // This call is virtual, so a subclass that changes the text rectangle also moves the drawn
    // text; only its y is replaced here.
    Rect text = textRectForBounds(bounds(), lines_);
    text.origin.y = bounds().y() + (bounds().height() - text.height()) / 2;
    return text;
}

Size Label::sizeThatFits(Size size) const {
    return displayedFont().sizeOf(text_, lines_ == 1 ? 0 : size.width, lines_);
}

}  // namespace vorn::platform
