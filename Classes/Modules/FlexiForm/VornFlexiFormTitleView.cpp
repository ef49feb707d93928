/*
 * Lays out a block of descriptive text, with a thin line below it if asked for, and sizes the view
 * to fit. All of this happens in the constructor, so a later change to the label's text does not
 * resize the view.
 */
#include "Classes/Modules/FlexiForm/VornFlexiFormTitleView.h"

#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"
#include "Classes/Screens/PlainText.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::form {

VornFlexiFormTitleView::VornFlexiFormTitleView(const platform::Rect& frame,
                                               const platform::Dictionary& record, bool showLine)
    : View(frame), showLine_(showLine) {
    valueLable_ = std::make_shared<platform::RichTextLabel>(platform::Rect{10, 0, frame.width() - 20, 0});
    valueLable_->setParagraphReplacement("");
    valueLable_->setFont(platform::Font::systemFont(14));
    valueLable_->setTextColor(platform::Color::black());
    valueLable_->setLineSpacing(20);
    valueLable_->setBackgroundColor(platform::Color::clear());
    valueLable_->setText(screens::decodeCommonEntities(platform::stringForKey(record, "formDesc")));
    // The label needs its width, font, spacing and text before it is measured; the height found
    // then places the line. Text 40 high gives a view of 40.5 with the line and 40 without.
    const double height = valueLable_->optimumSize().height;
    valueLable_->setFrame({10, 0, frame.width() - 20, height});
    addSubview(valueLable_);
    if (showLine_) {
        auto line = std::make_shared<platform::View>(platform::Rect{10, height, frame.width() - 20, 0.5});
        line->setBackgroundColor(lightGrey());
        addSubview(line);
    }
    setFrame({frame.x(), frame.y(), frame.width(), height + (showLine_ ? 0.5 : 0)});
}

}  // namespace vorn::form
