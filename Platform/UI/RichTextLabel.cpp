/*
 * Turns markup into coloured runs when it is set, and derives the drawn text and its size from
 * those runs on demand. `parse` eats the markup from the front and keeps a stack of open colours;
 * whatever `fontTagAt` does not accept is kept as text, one character at a time. Runs hold
 * resolved colours, so a new text colour means parsing again, while the paragraph replacement is
 * applied only when the text is read.
 */
#include "Platform/UI/RichTextLabel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

namespace vorn::platform {
namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// "#rrggbb" or "#rgb"; none for anything else.
std::optional<Color> colorOfAttribute(std::string_view text) {
    if (text.size() != 7 && text.size() != 4) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        return std::nullopt;
    }
    const bool shortForm = text.size() == 4;
    double parts[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        // The short form reads each digit twice: in "#f80" the 8 gives 8 * 16 + 8 = 136, just as
        // 88 does in "#ff8800".
        const auto high = hexDigit(text[shortForm ? 1 + i : 1 + 2 * i]);
        const auto low = hexDigit(text[shortForm ? 1 + i : 2 + 2 * i]);
        if (!high || !low) {
            return std::nullopt;
        }
        parts[i] = (*high * 16 + *low) / 255.0;
    }
    return Color::rgba(parts[0], parts[1], parts[2]);
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// `length` counts the whole tag up to and including its ">"; `color` is empty when the value is no
// readable colour, though the tag still counts as one.
struct OpeningTag {
    std::size_t length = 0;
    std::optional<Color> color;
};

// A <font color="..."> tag at the start of `text`; none when the text starts with anything else.
std::optional<OpeningTag> fontTagAt(std::string_view text) {
    constexpr std::string_view kOpening = "<font color=";
    if (!startsWithNoCase(text, kOpening) || text.size() <= kOpening.size()) {
        return std::nullopt;
    }
    const char quote = text[kOpening.size()];
    if (quote != '"' && quote != '\'') {
        return std::nullopt;
    }
    const std::size_t valueStart = kOpening.size() + 1;
    const std::size_t valueEnd = text.find(quote, valueStart);
    if (valueEnd == std::string_view::npos || valueEnd + 1 >= text.size() || text[valueEnd + 1] != '>') {
        return std::nullopt;
    }
    // For <font color="#f00"> the value starts at 13, the closing quote is at 17 and the length is
    // 19.
    return OpeningTag{valueEnd + 2, colorOfAttribute(text.substr(valueStart, valueEnd - valueStart))};
}

std::string replacingParagraphs(std::string text, const std::string& replacement) {
    if (replacement == "\n") {
        return text;
    }
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, replacement);
        // Steps over what was put in; a replacement that itself holds "\n" would otherwise be
        // found again without end.
        at += replacement.size();
    }
    return text;
}

}  // namespace

RichTextLabel::RichTextLabel(const Rect& frame) : View(frame) {}

void RichTextLabel::setText(std::string markup) {
    markup_ = std::move(markup);
    parse();
}

void RichTextLabel::setTextColor(const Color& color) {
    textColor_ = color;
    parse();
}

void RichTextLabel::setParagraphReplacement(std::string replacement) {
    paragraphReplacement_ = std::move(replacement);
}

void RichTextLabel::parse() {
    constexpr std::string_view kClosing = "</font>";
    runs_.clear();
    std::vector<Color> colors;
    std::string_view rest = markup_;
    std::string text;
    // Must run before the colour stack changes, so that the collected text gets the colour it was
    // read under. Adjacent tags leave no empty run.
    const auto endRun = [&] {
        if (!text.empty()) {
            runs_.push_back({std::move(text), colors.empty() ? textColor_ : colors.back()});
            text.clear();
        }
    };
    while (!rest.empty()) {
        if (const auto opening = fontTagAt(rest)) {
            endRun();
            // An unreadable colour repeats the surrounding one, so the closing tag still has an
            // entry of its own to pop.
            colors.push_back(opening->color.value_or(colors.empty() ? textColor_ : colors.back()));
            rest.remove_prefix(opening->length);
        } else if (!colors.empty() && startsWithNoCase(rest, kClosing)) {
            // Reached only while a colour is open; a stray closing tag is kept as text below.
            endRun();
            colors.pop_back();
            rest.remove_prefix(kClosing.size());
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    // Text after the last tag, or inside a tag left open, still becomes a run.
    endRun();
}

std::string RichTextLabel::displayedText() const {
    std::string plain;
    for (const Run& run : runs_) {
        plain += run.text;
    }
    return replacingParagraphs(std::move(plain), paragraphReplacement_);
}

Size RichTextLabel::optimumSize() const {
    const std::string plain = displayedText();
    if (plain.empty()) {
        return {frame().width(), 0};
    }
    const Size size = font_.sizeOf(plain, frame().width());
    // The line count is recovered from the height: 60 points at a line height of 20 are 3 lines,
    // so a spacing of 4 adds 2 * 4 and gives 68.
    const double lines = std::max(1.0, std::round(size.height / font_.lineHeight()));
    return {frame().width(), size.height + (lines - 1) * lineSpacing_};
}

}  // namespace vorn::platform
