/*
 * Builds the two kinds of row in a sent form's detail: FormContentView for a title and its value,
 * FormReceiveView for a reply. Both take only position and width from the given frame, measure
 * their content and set their own height, so a caller can stack them by reading it back. A pair's
 * value decides whether showPicture or showValue lays out the rest of the row. Pictures come from
 * the documents folder, and a tap on one goes to the delegate.
 */
#include "Classes/Modules/FlexiForm/FormRowViews.h"

#include <array>

#include "Classes/Modules/FlexiForm/FlexiFormSubmission.h"
#include "Classes/Screens/SkinPictures.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::form {
namespace {

constexpr std::string_view kPairSeparator = " : ";
const platform::Font kPairFont = platform::Font::systemFont(14);

platform::Color separatorGrey() {
    return platform::Color::white(248.0 / 255);
}

std::string trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // For " a b " the first kept index is 1 and the last is 3, so 3 - 1 + 1 = 3 characters remain.
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

void addSeparator(platform::View& row, double y) {
    auto line = std::make_shared<platform::View>(platform::Rect{10, y, row.bounds().width() - 20, 1});
    line->setBackgroundColor(separatorGrey());
    row.addSubview(line);
}

}  // namespace

bool isFormPictureValue(std::string_view value) {
    // parseSendBody leaves a blank after each value but the first, and that blank would defeat the
    // test of the ending.
    const std::string trimmed = trimBlanks(value);
    // The prefix also admits https. An address with a query after ".jpg" fails the ending test and
    // is shown as text.
    if (!platform::startsWith(trimmed, "http") && !platform::startsWith(trimmed, "HTTP")) {
        return false;
    }
    static constexpr std::array<std::string_view, 4> kEndings{".png", ".PNG", ".jpg", ".JPG"};
    for (const std::string_view ending : kEndings) {
        if (platform::endsWith(trimmed, ending)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> localPicturePath(std::string_view value) {
    // Trimmed first, because localPictureName would turn a trailing blank into "_" and the file
    // would not be found.
    const auto name = localPictureName(trimBlanks(value));
    if (!name) {
        return std::nullopt;
    }
    return platform::appendingPathComponent(platform::FileManager::defaultManager().documentsDirectory(),
                                            *name);
}

FormContentView::FormContentView(const platform::Rect& frame, const std::string& segment)
    : View({frame.x(), frame.y(), frame.width(), 0}) {
    const std::size_t separator = segment.find(kPairSeparator);
    // Without a separator the whole segment becomes the title and the value stays empty.
    const std::string title = segment.substr(0, separator);
    std::string value;
    if (separator != std::string::npos) {
        const std::size_t start = separator + kPairSeparator.size();
        // If no further separator follows, the count is huge and substr simply stops at the end of
        // the segment.
        value = segment.substr(start, segment.find(kPairSeparator, start) - start);
    }
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(kPairFont);
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setText(platform::format("%@ : ", title));
    const double titleWidth = kPairFont.widthOf(titleLabel_->text());
    titleLabel_->setFrame({10, 10, titleWidth, 18});
    addSubview(titleLabel_);
    // A picture address that gives no usable file name falls back to plain text.
    const auto path = isFormPictureValue(value) ? localPicturePath(value) : std::nullopt;
    const double contentHeight =
        path ? showPicture(*path, titleWidth + 10) : showValue(value, titleWidth + 10);
    // The title is 18 high with 10 above and below, so 38 is the least. Content 50 high puts the
    // line at 70 and makes the row 71 high.
    const double lineY = contentHeight < 18 ? 38 : contentHeight + 20;
    addSeparator(*this, lineY);
    setFrame({frame.x(), frame.y(), frame.width(), lineY + 1});
}

double FormContentView::showPicture(const std::string& path, double x) {
    imagePath_ = path;
    isShowImage_ = true;
    platform::ImagePtr picture = platform::Image::fromFile(path);
    double height = kPictureWidth;  // a square stands in for a picture that is gone
    // Both sides must be positive, since the width is a divisor below. A 400 × 200 picture gets
    // half of kPictureWidth as its height.
    if (picture && picture->size().width > 0 && picture->size().height > 0) {
        height = kPictureWidth * picture->size().height / picture->size().width;
    } else {
        picture = screens::skinImage("no-img.png");
    }
    const platform::Rect frame{x, 10, kPictureWidth, height};
    contentImageView_ = std::make_shared<platform::ImageView>(frame);
    contentImageView_->setImage(picture);
    imageButton_ = std::make_shared<platform::Button>(platform::ButtonType::Custom, frame);
    imageButton_->setTag(kPictureButtonTag);
    imageButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { showImageAction(); });
    addSubview(contentImageView_);
    // Added after the picture with the same frame, so the button lies on top and takes the tap.
    addSubview(imageButton_);
    return height;
}

double FormContentView::showValue(const std::string& value, double x) {
    // x - 10 is the title's width. In a row 320 wide with a title of 60, the value starts at 70
    // and is 240 wide, ending 10 short of the edge; a very long title leaves 0 instead of a
    // negative width.
    const double width = std::max(0.0, bounds().width() - 20 - (x - 10));
    valueLabel_ = std::make_shared<platform::Label>();
    valueLabel_->setFont(kPairFont);
    valueLabel_->setNumberOfLines(0);
    // The match includes the trailing blank that parseSendBody adds to later values; such a value
    // is shown as empty.
    valueLabel_->setText(value == "(null) " ? std::string() : value);
    const double height = kPairFont.sizeOf(valueLabel_->text(), width).height;
    valueLabel_->setFrame({x, 10, width, height});
    addSubview(valueLabel_);
    return height;
}

void FormContentView::showImageAction() {
    // The delegate is optional; without one a tap does nothing.
    if (delegate_ != nullptr) {
        delegate_->FormContentViewImageAction(imagePath_);
    }
}

FormReceiveView::FormReceiveView(const platform::Rect& frame, const platform::Dictionary& reply)
    : View({frame.x(), frame.y(), frame.width(), 0}) {
    const double width = frame.width() - 10;
    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setFont(platform::Font::systemFont(16));
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setText(platform::stringForKey(reply, "body"));
    // Measured with the label's own font and width; if either differed, the frame would no longer
    // fit the wrapped text.
    const double height = platform::Font::systemFont(16).sizeOf(contentLabel_->text(), width).height;
    contentLabel_->setFrame({5, 5, width, height});
    dateLabel_ = std::make_shared<platform::Label>(platform::Rect{170, height + 10, 160, 24});
    dateLabel_->setFont(platform::Font::systemFont(12));
    dateLabel_->setTextColor(platform::Color::white(2.0 / 3));
    dateLabel_->setText(platform::stringForKey(reply, "senddate"));
    addSubview(contentLabel_);
    addSubview(dateLabel_);
    auto line = std::make_shared<platform::View>(platform::Rect{5, height + 39, width, 1});
    line->setBackgroundColor(separatorGrey());
    addSubview(line);
    // For text 40 high the date sits at 50 to 74, the line at 79 and the row ends at 103, which
    // leaves a gap before the next reply.
    setFrame({frame.x(), frame.y(), frame.width(), height + 63});
}

}  // namespace vorn::form
