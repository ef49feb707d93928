#include "Platform/UI/HtmlLayout.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Platform/UI/Font.h"

namespace vorn::platform {
namespace {

// The size of text the page does not size itself, in points, as browsers default it.
constexpr int kDefaultFontSize = 16;
constexpr int kBoldWeight = 600;

// What every page starts from before its own style: which elements are blocks, the spacing of
// paragraphs, headings and lists, and what is never shown.
constexpr const char* kBaseStyle = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, article, aside, footer, header, nav, section, figure,
figcaption, main { display: block; }
head, script, style, title, meta, link, noscript, template, iframe, object, embed, audio, video { display: none; }
body { margin: 8px; }
p, blockquote, ul, ol, dl, pre, figure { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4 { margin: 1.12em 0; font-weight: bold; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
pre { white-space: pre; }
big { font-size: 1.17em; }
small, sub, sup { font-size: .83em; }
ul, ol, menu, dir { padding-left: 40px; }
ol { list-style-type: decimal; }
ul { list-style-type: disc; }
li { display: list-item; }
dd { margin-left: 40px; }
hr { border: 1px inset; margin: .5em auto; }
center { text-align: center; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
caption { display: table-caption; text-align: center; }
img { display: inline-block; }
br { display: block; }
)";

bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Scripts written without blanks between words (Chinese, Japanese, Korean): a line may break after
// any of their characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// The code point of the UTF-8 character (a malformed one reads as itself, unbroken).
char32_t codePoint(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return lead;
    }
    char32_t value = lead & (0x7F >> character.size());
    for (std::size_t at = 1; at < character.size(); ++at) {
        value = (value << 6) | (static_cast<unsigned char>(character[at]) & 0x3F);
    }
    return value;
}

std::string markerText(const litehtml::list_marker& marker) {
    switch (marker.marker_type) {
        case litehtml::list_style_type_none:
            return {};
        case litehtml::list_style_type_decimal:
        case litehtml::list_style_type_decimal_leading_zero:
            return std::to_string(marker.index) + ".";
        default:
            return "•";
    }
}

struct TextRun {
    Rect frame;
    std::string text;
};

// Measures with the platform's fonts and keeps what the page draws as text, at its place.
class MeasuringContainer final : public litehtml::document_container {
  public:
    explicit MeasuringContainer(int width) : width_(width) {}

    const std::vector<TextRun>& runs() const { return runs_; }
    // List items' markers drawn as shapes ("•"); numbers come as text.
    const std::vector<TextRun>& markers() const { return markers_; }

    litehtml::uint_ptr create_font(const char* /*faceName*/, int size, int weight,
                                   litehtml::font_style /*italic*/, unsigned int /*decoration*/,
                                   litehtml::font_metrics* metrics) override {
        const Font font(size, weight >= kBoldWeight);
        if (metrics != nullptr) {
            metrics->height = static_cast<int>(font.lineHeight());
            metrics->ascent = size;
            metrics->descent = metrics->height - size;
            metrics->x_height = size / 2;
            metrics->draw_spaces = true;
        }
        fonts_.push_back(font);
        return fonts_.size();  // handles start at 1: 0 is no font
    }
    void delete_font(litehtml::uint_ptr /*font*/) override {}
    int text_width(const char* text, litehtml::uint_ptr font) override {
        return static_cast<int>(std::ceil(fontOf(font).widthOf(text)));
    }
    void draw_text(litehtml::uint_ptr /*hdc*/, const char* text, litehtml::uint_ptr font,
                   litehtml::web_color /*color*/, const litehtml::position& pos) override {
        const Font& measure = fontOf(font);
        runs_.push_back({Rect(pos.x, pos.y, measure.widthOf(text), measure.lineHeight()), text});
    }
    int pt_to_px(int pt) const override { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const char* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr /*hdc*/, const litehtml::list_marker& marker) override {
        if (std::string text = markerText(marker); !text.empty()) {
            markers_.push_back(
                {Rect(marker.pos.x, marker.pos.y, marker.pos.width, marker.pos.height), std::move(text)});
        }
    }
    // Nothing is fetched: a picture takes the size its element gives it, or none.
    void load_image(const char* /*src*/, const char* /*baseurl*/, bool /*redraw*/) override {}
    void get_image_size(const char* /*src*/, const char* /*baseurl*/, litehtml::size& size) override {
        size.width = 0;
        size.height = 0;
    }
    void draw_background(litehtml::uint_ptr /*hdc*/, const litehtml::background_paint& /*bg*/) override {}
    void draw_borders(litehtml::uint_ptr /*hdc*/, const litehtml::borders& /*borders*/,
                      const litehtml::position& /*pos*/, bool /*root*/) override {}
    void set_caption(const char* /*caption*/) override {}
    void set_base_url(const char* /*url*/) override {}
    void link(const std::shared_ptr<litehtml::document>& /*doc*/,
              const litehtml::element::ptr& /*el*/) override {}
    void on_anchor_click(const char* /*url*/, const litehtml::element::ptr& /*el*/) override {}
    void set_cursor(const char* /*cursor*/) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform transform) override;
    // Style sheets the page links stay away.
    void import_css(litehtml::tstring& /*text*/, const litehtml::tstring& /*url*/,
                    litehtml::tstring& /*baseurl*/) override {}
    void set_clip(const litehtml::position& /*pos*/, const litehtml::border_radiuses& /*radii*/,
                  bool /*validX*/, bool /*validY*/) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override { client = {0, 0, width_, 0}; }
    std::shared_ptr<litehtml::element> create_element(
        const char* /*tag*/, const litehtml::string_map& /*attributes*/,
        const std::shared_ptr<litehtml::document>& /*doc*/) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = width_;
        media.device_width = width_;
        media.color = 8;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "zh";
        culture = "zh-CN";
    }
    void split_text(const char* text, const std::function<void(const char*)>& onWord,
                    const std::function<void(const char*)>& onSpace) override;

  private:
    const Font& fontOf(litehtml::uint_ptr handle) const {
        static const Font fallback = Font::systemFont(kDefaultFontSize);
        return handle >= 1 && handle <= fonts_.size() ? fonts_[handle - 1] : fallback;
    }

    int width_;
    std::vector<Font> fonts_;
    std::vector<TextRun> runs_;
    std::vector<TextRun> markers_;
};

void MeasuringContainer::transform_text(litehtml::tstring& text, litehtml::text_transform transform) {
    bool wordStart = true;
    for (char& c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (transform == litehtml::text_transform_uppercase ||
            (transform == litehtml::text_transform_capitalize && wordStart)) {
            c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        } else if (transform == litehtml::text_transform_lowercase) {
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        wordStart = !letter;
    }
}

// Words end at blanks, and every character of a script written without blanks is a word of its own.
void MeasuringContainer::split_text(const char* text, const std::function<void(const char*)>& onWord,
                                    const std::function<void(const char*)>& onSpace) {
    std::string word;
    const auto endWord = [&] {
        if (!word.empty()) {
            onWord(word.c_str());
            word.clear();
        }
    };
    for (const std::string& character : utf8Characters(text)) {
        const char32_t c = codePoint(character);
        if (isBlank(c)) {
            endWord();
            onSpace(character.c_str());
        } else if (breaksAnywhere(c)) {
            endWord();
            onWord(character.c_str());
        } else {
            word += character;
        }
    }
    endWord();
}

// Collapses runs of blanks to one and trims the ends; a non-breaking space reads as a blank that stays.
std::string tidy(const std::string& text) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    std::string tidied;
    bool blank = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            blank = !tidied.empty();
            continue;
        }
        if (blank) {
            tidied += ' ';
            blank = false;
        }
        if (std::string_view(text).substr(at, kNoBreakSpace.size()) == kNoBreakSpace) {
            tidied += ' ';
            ++at;
            continue;
        }
        tidied += c;
    }
    return tidied;
}

Rect spanning(const Rect& one, const Rect& other) {
    const double left = std::min(one.minX(), other.minX());
    const double top = std::min(one.minY(), other.minY());
    return {left, top, std::max(one.maxX(), other.maxX()) - left, std::max(one.maxY(), other.maxY()) - top};
}

// Runs group into lines by their place, not by the order the page draws them in (list markers come
// first): top to bottom, a run whose middle lies within the current line joins it; on a line, runs read
// left to right and a gap between two runs reads as a blank.
std::vector<HtmlLayout::TextLine> joinIntoLines(std::vector<TextRun> runs) {
    std::ranges::stable_sort(runs, {}, [](const TextRun& run) { return run.frame.midY(); });
    std::vector<std::vector<const TextRun*>> grouped;
    std::vector<HtmlLayout::TextLine> lines;
    for (const TextRun& run : runs) {
        if (lines.empty() || run.frame.midY() >= lines.back().frame.maxY()) {
            lines.push_back({run.frame, {}});
            grouped.emplace_back();
        }
        lines.back().frame = spanning(lines.back().frame, run.frame);
        grouped.back().push_back(&run);
    }
    for (std::size_t at = 0; at < lines.size(); ++at) {
        std::ranges::stable_sort(grouped[at], {}, [](const TextRun* run) { return run->frame.minX(); });
        std::string text;
        double right = grouped[at].front()->frame.minX();
        for (const TextRun* run : grouped[at]) {
            text += (run->frame.minX() > right + 0.5 ? " " : "") + run->text;
            right = run->frame.maxX();
        }
        lines[at].text = tidy(text);
    }
    std::erase_if(lines, [](const HtmlLayout::TextLine& line) { return line.text.empty(); });
    return lines;
}

}  // namespace

HtmlLayout::HtmlLayout(std::string_view html, double width) : width_(std::max(0.0, std::floor(width))) {
    if (width_ < 1) {
        return;  // nothing shows in no width
    }
    static litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(kBaseStyle);
        return made;
    }();
    const int pixels = static_cast<int>(width_);
    MeasuringContainer container(pixels);
    const std::string page(html);
    const litehtml::document::ptr document =
        litehtml::document::createFromUTF8(page.c_str(), &container, &context);
    if (!document) {
        return;
    }
    document->render(pixels);
    contentSize_ = {std::max<double>(pixels, document->width()), static_cast<double>(document->height())};
    const litehtml::position clip(0, 0, static_cast<int>(contentSize_.width),
                                  static_cast<int>(contentSize_.height));
    document->draw(0, 0, 0, &clip);
    std::vector<TextRun> runs = container.runs();
    runs.insert(runs.end(), container.markers().begin(), container.markers().end());
    lines_ = joinIntoLines(std::move(runs));
}

std::string HtmlLayout::textBetween(double top, double bottom) const {
    std::string text;
    for (const TextLine& line : lines_) {
        if (line.frame.midY() >= top && line.frame.midY() < bottom) {
            text += (text.empty() ? "" : "\n") + line.text;
        }
    }
    return text;
}

}  // namespace vorn::platform
