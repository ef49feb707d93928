// Text labels: text, font, colour, alignment, number of lines, truncation and shrinking to fit the
// width down to a minimum font size, all measured with the fixed metrics of Font.h.
#pragma once

#include "Platform/UI/Font.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

enum class TextAlignment { Left, Center, Right };

class Label : public View {
  public:
    explicit Label(const Rect& frame = {});

    std::string_view kind() const override { return "Label"; }
    std::string displayedText() const override { return text_; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines) { lines_ = lines; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size) { minimumFontSize_ = size; }

    // What is drawn: the font after shrinking, the lines after wrapping and truncation ("..." at the
    // end of the last line that does not fit), and where in the bounds the text goes.
    Font displayedFont() const;
    std::vector<std::string> displayedLines() const;
    // The rectangle the text needs inside `bounds` with at most `lines` lines, at the bounds' origin.
    virtual Rect textRectForBounds(const Rect& bounds, int lines) const;
    // Where the text is drawn: the text rectangle centred vertically in the bounds.
    virtual Rect drawnTextRect() const;

    Size sizeThatFits(Size size) const override;

  private:
    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    int lines_ = 1;
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
};

}  // namespace vorn::platform
