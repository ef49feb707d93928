/*
 * Lays out a captioned block of option cells and keeps the red or grey look of each in step with
 * the chosen tag. The constructor sizes the block from the number of options and builds it once,
 * and labels_ keeps the labels in option order so that markChosen can match tags to them. A tap
 * only reports the button's tag to the callback: the listener has to call markChosen for the new
 * choice to show.
 */
#include "Classes/Modules/Product/ProductOptionBlock.h"

#include "Classes/Screens/CategoryBarLook.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Button.h"

namespace vorn::product {
namespace {

// The block's own layout: options of 80 × 35 points in rows of three, 88 and 43 points apart.
constexpr double kWidth = 320;
constexpr double kCaptionHeight = 12;
// Works out at 22: the caption's top of 2, its 12 points and a gap of 8.
constexpr double kRowsTop = 2 + kCaptionHeight + 8;
constexpr double kOptionWidth = 80;
constexpr double kOptionHeight = 35;
constexpr double kColumnStep = 88;
constexpr double kRowStep = 43;
constexpr std::size_t kPerRow = 3;

platform::Color grey999() {
    return screens::colorOfText(Text("#999999"));
}

void drawOption(platform::Label& label, bool chosen) {
    label.setBackgroundColor(chosen ? platform::Color::rgba(1, 0, 0) : screens::colorOfText(Text("#f0f0f0")));
    label.setTextColor(chosen ? platform::Color::white() : grey999());
    label.setBorderColor(chosen ? platform::Color::rgba(1, 0, 0) : screens::colorOfText(Text("#d0d0d0")));
}

}  // namespace

ProductOptionBlock::ProductOptionBlock(const std::string& caption, const std::vector<std::string>& options,
                                       double top, std::function<void(int tag)> onChoose) {
    // Rounds up, so a part-filled last row counts: 4 options give (4 + 2) / 3 = 2 rows, 3 give 1
    // and none gives 0.
    const std::size_t rows = (options.size() + kPerRow - 1) / kPerRow;
    // Four options take 22 + 43 + 35 = 100 points. Without options the block is just the caption's
    // 12 points, and rows - 1 is not worked out on an unsigned zero.
    const double height =
        rows == 0 ? kCaptionHeight : kRowsTop + kRowStep * static_cast<double>(rows - 1) + kOptionHeight;
    view_ = std::make_shared<platform::View>(platform::Rect{0, top, kWidth, height});
    auto captionLabel = std::make_shared<platform::Label>(platform::Rect{0, 2, 42, kCaptionHeight});
    captionLabel->setTextAlignment(platform::TextAlignment::Center);
    captionLabel->setBackgroundColor(platform::Color::clear());
    captionLabel->setFont(platform::Font::boldSystemFont(12));
    captionLabel->setTextColor(grey999());
    captionLabel->setText(caption);
    view_->addSubview(captionLabel);
    for (std::size_t row = 0; row < rows; ++row) {
        auto rowView = std::make_shared<platform::View>(
            platform::Rect{10, kRowsTop + kRowStep * static_cast<double>(row), kWidth, kOptionHeight});
        for (std::size_t k = row * kPerRow; k < options.size() && k < (row + 1) * kPerRow; ++k) {
            const platform::Rect frame{kColumnStep * static_cast<double>(k % kPerRow), 0, kOptionWidth,
                                       kOptionHeight};
            const int tag = kTagBase + static_cast<int>(k);
            auto label = std::make_shared<platform::Label>(frame);
            label->setTextAlignment(platform::TextAlignment::Center);
            label->setFont(platform::Font::boldSystemFont(12));
            label->setCornerRadius(2);
            label->setBorderWidth(1);
            label->setText(options[k]);
            label->setTag(tag);
            drawOption(*label, k == 0);
            auto button = std::make_shared<platform::Button>(frame);
            button->setTag(tag);
            button->addTarget(view_.get(), platform::ControlEvent::TouchUpInside,
                              [onChoose](platform::Control& sender) { onChoose(sender.tag()); });
            rowView->addSubview(label);
            // Added after the label so that it lies on top and takes the touch.
            rowView->addSubview(button);
            labels_.push_back(std::move(label));
        }
        view_->addSubview(rowView);
    }
}

void ProductOptionBlock::markChosen(int tag) {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // A tag outside the range of the options leaves every label drawn as not chosen.
        drawOption(*labels_[i], tag == kTagBase + static_cast<int>(i));
    }
}

std::vector<std::string> optionsOf(const std::string& text) {
    if (platform::isBlank(text)) {
        return {};
    }
    return platform::split(text, ",");
}

}  // namespace vorn::product
