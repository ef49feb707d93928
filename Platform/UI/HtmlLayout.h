// An HTML page laid out for a width, as a web view shows it: its content size and the lines of text a
// person reads, each at its place. The layout engine (litehtml) measures with the platform's fonts, so
// pages come out the same on every machine. It runs no script and fetches nothing: style sheets,
// pictures and frames the page names stay away, and a picture takes only the size the page gives it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class HtmlLayout {
  public:
    struct TextLine {
        Rect frame;
        std::string text;
    };

    // An empty page.
    HtmlLayout() = default;
    // Lays the page out at `width` points, whole points; in less than one point nothing is laid out.
    HtmlLayout(std::string_view html, double width);

    double width() const { return width_; }
    Size contentSize() const { return contentSize_; }
    // Top to bottom, left to right; runs of blanks show as one and a line keeps none at its ends.
    const std::vector<TextLine>& lines() const { return lines_; }
    // The lines whose middle lies in the band from `top` to `bottom`, one per line ("\n" between).
    std::string textBetween(double top, double bottom) const;

  private:
    double width_ = 0;
    Size contentSize_;
    std::vector<TextLine> lines_;
};

}  // namespace vorn::platform
