// A label that draws coloured runs of text: its markup is plain text in which
// <font color="#rrggbb">...</font> (or "#rgb") colours a run. That is all the markup it reads: any
// other tag is drawn as the text it is. Runs without a colour take the label's text colour; the lines
// are wrapped at the label's width with the label's font and the given space between lines.
#pragma once

#include <string>
#include <vector>

#include "Platform/UI/Font.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

class RichTextLabel : public View {
  public:
    struct Run {
        std::string text;
        Color color;
        friend bool operator==(const Run&, const Run&) = default;
    };

    explicit RichTextLabel(const Rect& frame = {});

    std::string_view kind() const override { return "RichTextLabel"; }
    std::string displayedText() const override;

    const std::string& text() const { return markup_; }
    void setText(std::string markup);
    const std::vector<Run>& runs() const { return runs_; }

    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing) { lineSpacing_ = spacing; }
    // What stands for a paragraph break ("\n") when the text is drawn.
    const std::string& paragraphReplacement() const { return paragraphReplacement_; }
    void setParagraphReplacement(std::string replacement);

    // The size the text needs at the label's width.
    Size optimumSize() const;

  private:
    void parse();

    std::string markup_;
    std::vector<Run> runs_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    double lineSpacing_ = 0;
    std::string paragraphReplacement_ = "\n";
};

}  // namespace vorn::platform
