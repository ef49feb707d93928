/*
 * Shows a field's options as a two-column grid and keeps the chosen ones in order of choice.
 * create splits the record's value into options and builds one cell for each. A tap toggles its
 * option in two parallel lists, one of positions and one of texts, then redraws the cell and
 * rebuilds the send value from the texts. Both lists must change together, since a position's
 * place in one finds its text in the other.
 */
#include "Classes/Modules/FlexiForm/VornFlexiFormCheckBoxView.h"

#include <algorithm>

#include "Classes/Screens/SkinPictures.h"

namespace vorn::form {
namespace {

platform::Color chosenGreen() {
    return platform::Color::rgba(236.0 / 255, 1, 226.0 / 255);
}

}  // namespace

std::shared_ptr<VornFlexiFormCheckBoxView> VornFlexiFormCheckBoxView::create(const Dictionary& record,
                                                                             std::int32_t titlePosition) {
    auto view = std::make_shared<VornFlexiFormCheckBoxView>(titlePosition);
    view->configureTitle(record);
    view->parseInputValue(platform::stringForKey(record, "inputValue"));
    view->selectImage_ = screens::skinImage("flexi-gou.png");
    view->createViews();
    return view;
}

void VornFlexiFormCheckBoxView::createViews() {
    // A single empty part means that there are no options; left in, it would show as a blank cell.
    if (valueList_.size() == 1 && valueList_.front().empty()) {
        valueList_.clear();
    }
    // Rounds up so that an odd last option gets its own row: 3 options make 2 rows, 80 high. No
    // options give no rows and a grid without height.
    const std::size_t rows = (valueList_.size() + 1) / 2;
    const double gridHeight = kRowHeight * static_cast<double>(rows);
    platform::Rect area = inputFrame(gridHeight);
    const double columnWidth = area.width() / 2;
    // A lone option narrows the frame to one column, so that no empty half is outlined beside it.
    // The column width was taken before this and stays half the full width.
    if (valueList_.size() == 1) {
        area = {area.x(), area.y(), columnWidth, area.height()};
    }
    containView_ = std::make_shared<platform::View>(area);
    containView_->setBorderWidth(0.4);
    containView_->setBorderColor(lightGrey());
    containView_->setCornerRadius(5);
    containView_->setClipsToBounds(true);
    addSubview(containView_);
    for (std::size_t index = 0; index < valueList_.size(); ++index) {
        // Options fill the grid row by row: index 3 lands in the right column of the second row.
        // Cells are placed relative to the container, not to the field.
        const platform::Rect cell{columnWidth * static_cast<double>(index % 2),
                                  kRowHeight * static_cast<double>(index / 2), columnWidth, kRowHeight};
        Option option;
        option.button = std::make_shared<platform::Button>(platform::ButtonType::Custom, cell);
        option.button->setBackgroundColor(inputGrey());
        option.button->setBorderWidth(0.25);
        option.button->setBorderColor(lightGrey());
        option.button->setTag(kButtonTagBase + static_cast<int>(index));
        // The index is captured by value, as the loop's variable is gone by the time of a tap.
        option.button->addTarget(this, platform::ControlEvent::TouchUpInside,
                                 [this, index](platform::Control&) { optionTapped(index); });
        option.picture =
            std::make_shared<platform::ImageView>(platform::Rect{cell.x() + 4, cell.y() + 4, 32, 32});
        option.picture->setTag(kPictureTagBase + static_cast<int>(index));
        option.label = std::make_shared<platform::Label>(
            platform::Rect{cell.x() + 40, cell.y(), columnWidth - 44, kRowHeight});
        option.label->setText(valueList_[index]);
        option.label->setFont(platform::Font::systemFont(14));
        option.label->setTextColor(unchosenTitleGrey());
        // The label lies over the button, so it must let touches through for a tap on the text to
        // count.
        option.label->setUserInteractionEnabled(false);
        option.label->setTag(kLabelTagBase + static_cast<int>(index));
        containView_->addSubview(option.button);
        containView_->addSubview(option.picture);
        containView_->addSubview(option.label);
        options_.push_back(std::move(option));
    }
    setHeight(heightForInput(gridHeight));
}

void VornFlexiFormCheckBoxView::showChosen(const Option& option, bool chosen) const {
    option.button->setSelected(chosen);
    option.button->setBackgroundColor(chosen ? chosenGreen() : inputGrey());
    option.label->setTextColor(chosen ? platform::Color::black() : unchosenTitleGrey());
    option.picture->setImage(chosen ? selectImage_ : nullptr);
}

void VornFlexiFormCheckBoxView::optionTapped(std::size_t index) {
    if (delegate_ != nullptr) {
        delegate_->vornFlexiFormCheckBoxViewAction();
    }
    const Option& option = options_[index];
    const auto chosen = std::find(chosenIndexes_.begin(), chosenIndexes_.end(), index);
    if (chosen != chosenIndexes_.end()) {
        // The text goes first, because its place is worked out from the iterator that the next
        // erase makes invalid. With "A", "B", "C", tapping C then A sends "C_A"; tapping C again
        // leaves "A".
        selectValueList_.erase(selectValueList_.begin() + (chosen - chosenIndexes_.begin()));
        chosenIndexes_.erase(chosen);
        showChosen(option, false);
    } else {
        chosenIndexes_.push_back(index);
        selectValueList_.push_back(option.label->text());
        showChosen(option, true);
    }
    // Runs after both lists are settled. When the last choice is removed, the field has no send
    // value at all, not an empty text.
    configureSendValue();
}

void VornFlexiFormCheckBoxView::resetView() {
    for (const Option& option : options_) {
        showChosen(option, false);
    }
    // The lists are emptied before the send value is rebuilt, otherwise the old choices would be
    // sent again.
    selectValueList_.clear();
    chosenIndexes_.clear();
    configureSendValue();
}

}  // namespace vorn::form
