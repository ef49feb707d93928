/*
 * Shows a field's options either as buttons side by side or as one button that opens an action
 * sheet, and keeps the chosen text. The number of options in valueList_ decides the form once, in
 * createViews, and later calls rely on isListForm giving the same answer. Inline taps go through
 * optionTapped to chooseInline; list taps open a sheet whose answer comes back in
 * clickedButtonAtIndex. Both paths set selectValue_ and then call configureSendValue, which copies
 * it to sendValue_.
 */
#include "Classes/Modules/FlexiForm/VornFlexiFormRadioView.h"

#include "Classes/Screens/SkinPictures.h"
#include "Platform/UI/ImageView.h"

namespace vorn::form {
namespace {

const platform::Font kOptionFont = platform::Font::systemFont(14);

platform::Color coverGrey() {
    return platform::Color::white(224.0 / 255);
}

}  // namespace

// The title and the input value are read before createViews, because the number of options decides
// which controls are built and the height is worked out last.
std::shared_ptr<VornFlexiFormRadioView> VornFlexiFormRadioView::create(const Dictionary& record,
                                                                       std::int32_t titlePosition) {
    auto view = std::make_shared<VornFlexiFormRadioView>(titlePosition);
    view->configureTitle(record);
    view->parseInputValue(platform::stringForKey(record, "inputValue"));
    view->createViews();
    return view;
}

VornFlexiFormRadioView::~VornFlexiFormRadioView() {
    if (sheet_) {
        sheet_->setDelegate(nullptr);
    }
}

void VornFlexiFormRadioView::createViews() {
    // A record without options has none, rather than one empty option.
    if (valueList_.size() == 1 && valueList_.front().empty()) {
        valueList_.clear();
    }
    if (isListForm()) {
        createListButton();
    } else {
        createInlineOptions();
    }
    setHeight(heightForInput(kBoxHeight));
}

// Each option gets a picture with a button of the same frame over it. The options share the width
// equally: in a box 300 wide, three options are 100 wide each and start at 0, 100 and 200.
void VornFlexiFormRadioView::createInlineOptions() {
    containView_ = std::make_shared<platform::View>(inputFrame(kBoxHeight));
    containView_->setCornerRadius(5);
    containView_->setClipsToBounds(true);
    addSubview(containView_);
    // Without options the empty box stays, selectButton_ remains null and no value is chosen.
    if (valueList_.empty()) {
        return;
    }
    const bool besideTitle = titlePosition() != kTitleAbove;
    const char* picture = valueList_.size() == 2
                              ? (besideTitle ? "flexi-current-2a.png" : "flexi-current-2b.png")
                              : (besideTitle ? "flexi-current-3a.png" : "flexi-current-3b.png");
    const double width = containView_->bounds().width() / static_cast<double>(valueList_.size());
    for (std::size_t index = 0; index < valueList_.size(); ++index) {
        const platform::Rect frame{width * static_cast<double>(index), 0, width, kBoxHeight};
        auto background = std::make_shared<platform::ImageView>(frame);
        background->setImage(screens::skinImage(picture));
        containView_->addSubview(background);
        auto button = std::make_shared<platform::Button>(platform::ButtonType::Custom, frame);
        button->setTitle(valueList_[index]);
        button->titleLabel().setFont(kOptionFont);
        button->setTitleColor(unchosenTitleGrey());
        button->setTitleColor(platform::Color::black(), platform::ControlState::Selected);
        button->setTitleColor(platform::Color::black(), platform::ControlState::Highlighted);
        button->setTag(kOptionTagBase + static_cast<int>(index));
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this, index](platform::Control&) { optionTapped(index); });
        containView_->addSubview(button);
        optionButtons_.push_back(std::move(button));
    }
    // Runs after the loop because chooseInline walks all the buttons and reads the option's text.
    // The first option thus counts as the value even if the user touches nothing.
    chooseInline(0);
}

void VornFlexiFormRadioView::createListButton() {
    auto button = std::make_shared<platform::Button>(platform::ButtonType::Custom, inputFrame(kBoxHeight));
    button->setBackgroundColor(inputGrey());
    button->setCornerRadius(3);
    button->titleLabel().setFont(kOptionFont);
    button->titleLabel().setTextAlignment(platform::TextAlignment::Left);
    button->setTitleColor(platform::Color::black());
    button->setContentEdgeInsets({0, 5, 0, 0});
    const platform::Rect frame = button->frame();
    // In a button 300 wide the arrow spans 265 to 295, which leaves 5 at the right, and 5 above
    // and below it in the height of 40.
    auto arrow = std::make_shared<platform::ImageView>(platform::Rect{frame.width() - 35, 5, 30, 30});
    arrow->setImage(screens::skinImage("arrow-class-left-02.png"));
    button->addSubview(arrow);
    button->addTarget(this, platform::ControlEvent::TouchUpInside,
                      [this](platform::Control&) { listButtonTapped(); });
    addSubview(button);
    // The list form's only button is also the selected one, so the sheet's answer and resetView
    // can set its title through selectButton_.
    selectButton_ = button.get();
    optionButtons_.push_back(std::move(button));
}

// Needs an index below the number of options. It visits every button so that exactly one ends up
// selected.
void VornFlexiFormRadioView::chooseInline(std::size_t index) {
    for (std::size_t other = 0; other < optionButtons_.size(); ++other) {
        platform::Button& button = *optionButtons_[other];
        const bool chosen = other == index;
        button.setSelected(chosen);
        // A clear background lets the picture behind the chosen button show; the others are
        // covered in grey.
        button.setBackgroundColor(chosen ? platform::Color::clear() : coverGrey());
    }
    selectButton_ = optionButtons_[index].get();
    selectValue_ = valueList_[index];
    configureSendValue();
}

// The delegate hears of every tap, even one on the option already chosen, and hears of it before
// the choice changes.
void VornFlexiFormRadioView::optionTapped(std::size_t index) {
    if (delegate_ != nullptr) {
        delegate_->vornFlexiFormRadioViewAction();
    }
    if (optionButtons_[index]->isSelected()) {
        return;
    }
    chooseInline(index);
}

// The delegate is told first, then a new sheet is made for each tap and kept in sheet_, so that
// the destructor can detach it.
void VornFlexiFormRadioView::listButtonTapped() {
    if (delegate_ != nullptr) {
        delegate_->vornFlexiFormRadioViewAction();
    }
    platform::ActionSheetDelegate* const delegate = this;
    sheet_ = std::make_shared<platform::ActionSheet>(title(), delegate, "", "取消", valueList_);
    sheet_->showInView(nullptr);
}

void VornFlexiFormRadioView::clickedButtonAtIndex(platform::ActionSheet& sheet, int index) {
    // Index 0 is "取消"; the options follow it.
    if (index >= 1 && index <= static_cast<int>(valueList_.size())) {
        selectValue_ = valueList_[static_cast<std::size_t>(index - 1)];
        selectButton_->setTitle(*selectValue_);
        configureSendValue();
    }
    // An answered sheet stops reporting here, but sheet_ holds it until the next tap on the list
    // button replaces it.
    if (sheet_.get() == &sheet) {
        sheet_->setDelegate(nullptr);
    }
}

// The inline form goes back to its first option, since it has a choice whenever it has options.
// The list form goes back to having none: both selectValue_ and sendValue_ are emptied, which is
// different from holding an empty string.
void VornFlexiFormRadioView::resetView() {
    if (!isListForm()) {
        if (!optionButtons_.empty()) {
            chooseInline(0);
        }
        return;
    }
    selectButton_->setTitle("");
    selectValue_.reset();
    sendValue_.reset();
}

}  // namespace vorn::form
