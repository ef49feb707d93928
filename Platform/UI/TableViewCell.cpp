/*
 * Builds a table cell's subviews on demand and lays them out by hand. The labels and the image
 * view are created by their first accessor call, which adds them to the content view and runs
 * layoutSubviews, so a new label has a frame at once. That method places whatever exists so far
 * and can run again at any time. The background view sits outside the content view, directly on
 * the cell.
 */
#include "Platform/UI/TableViewCell.h"

namespace vorn::platform {
namespace {

constexpr double kDefaultCellWidth = 320;
constexpr double kDefaultCellHeight = 44;
constexpr double kTextInset = 15;

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, kDefaultCellWidth, kDefaultCellHeight)),
      reuseIdentifier_(std::move(reuseIdentifier)),
      style_(style),
      contentView_(std::make_shared<View>(bounds())) {
    setBackgroundColor(Color::white());
    addSubview(contentView_);
}

// The reference stays valid as long as the cell, which never drops a label once made.
Label& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::boldSystemFont(18));
        contentView_->addSubview(textLabel_);
        layoutSubviews();
    }
    return *textLabel_;
}

Label& TableViewCell::detailTextLabel() {
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setFont(Font::systemFont(14));
        detailTextLabel_->setTextColor(Color::gray());
        contentView_->addSubview(detailTextLabel_);
        layoutSubviews();
    }
    return *detailTextLabel_;
}

ImageView& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        // Index 0 keeps the picture behind labels made earlier.
        contentView_->insertSubview(imageView_, 0);
        layoutSubviews();
    }
    return *imageView_;
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    // The old view must leave first, or it would stay on the cell; passing null just clears the
    // background.
    if (backgroundView_) {
        backgroundView_->removeFromSuperview();
    }
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        insertSubview(backgroundView_, 0);
    }
}

void TableViewCell::layoutSubviews() {
    const Rect area = bounds();
    contentView_->setFrame(area);
    if (backgroundView_) {
        backgroundView_->setFrame(area);
    }
    double textX = kTextInset;
    // Without a picture the text starts at 15. A 40-wide picture in a 320-wide cell moves it to 70
    // and leaves a width of 235.
    if (imageView_ && imageView_->image()) {
        const Size picture = imageView_->image()->size();
        imageView_->setFrame(
            Rect(kTextInset, (area.height() - picture.height) / 2, picture.width, picture.height));
        textX += picture.width + kTextInset;
    }
    const double textWidth = area.width() - textX - kTextInset;
    // Stacked at height 44, the text label spans 4 to 22 and the detail 22 to 40.
    const bool stacked = style_ == TableViewCellStyle::Subtitle && detailTextLabel_;
    if (textLabel_) {
        textLabel_->setFrame(stacked ? Rect(textX, 4, textWidth, area.height() / 2 - 4)
                                     : Rect(textX, 0, textWidth, area.height()));
    }
    if (detailTextLabel_) {
        detailTextLabel_->setFrame(stacked ? Rect(textX, area.height() / 2, textWidth, area.height() / 2 - 4)
                                           : Rect(textX, 0, textWidth, area.height()));
        if (!stacked) {
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
        }
    }
}

}  // namespace vorn::platform
