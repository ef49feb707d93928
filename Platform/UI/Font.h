// Fonts and text measuring with fixed metrics, so layouts come out the same on every machine:
// an ASCII character or blank takes half an em, any other character one em; a line is 1.2 em high.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class Font {
  public:
    static Font systemFont(double size) { return Font(size, false); }
    static Font boldSystemFont(double size) { return Font(size, true); }

    Font() = default;
    Font(double size, bool bold) : size_(size), bold_(bold) {}

    double pointSize() const { return size_; }
    bool isBold() const { return bold_; }
    Font withSize(double size) const { return Font(size, bold_); }
    double lineHeight() const;

    // Width of the text on one line (line breaks count as blanks).
    double widthOf(std::string_view text) const;
    // Size of the text wrapped at `maxWidth` (0: no wrapping), at most `maxLines` lines (0: no limit).
    Size sizeOf(std::string_view text, double maxWidth = 0, int maxLines = 0) const;

    friend bool operator==(const Font&, const Font&) = default;

  private:
    double size_ = 17;
    bool bold_ = false;
};

// The characters of a UTF-8 text, one text per character (for wrapping and truncating).
std::vector<std::string> utf8Characters(std::string_view text);
// Width in ems of one UTF-8 character: half for ASCII, one for everything else.
double emWidth(std::string_view character);

}  // namespace vorn::platform
