// Several choices among the options of a field, in a grid of two columns. The value lists the chosen
// options in the order they were chosen, joined by "_"; nothing is chosen at first.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace vorn::form {

class VornFlexiFormCheckBoxView final : public VornFlexiFormBaseView {
  public:
    static constexpr double kRowHeight = 40;
    static constexpr int kPictureTagBase = 200;
    static constexpr int kLabelTagBase = 300;
    static constexpr int kButtonTagBase = 400;

    // One option: its button covering the cell, its tick and its text.
    struct Option {
        std::shared_ptr<platform::Button> button;
        std::shared_ptr<platform::ImageView> picture;
        std::shared_ptr<platform::Label> label;
    };

    static std::shared_ptr<VornFlexiFormCheckBoxView> create(const Dictionary& record,
                                                             std::int32_t titlePosition);
    explicit VornFlexiFormCheckBoxView(std::int32_t titlePosition) : VornFlexiFormBaseView(titlePosition) {}

    void configureSendValue() override { sendValue_ = pareseValueList(selectValueList_); }
    void resetView() override;
    void setDelegate(VornFlexiFormCheckBoxViewDelegate* delegate) { delegate_ = delegate; }

    const std::vector<std::string>& selectValueList() const { return selectValueList_; }
    const std::vector<Option>& options() const { return options_; }

  private:
    void createViews();
    void optionTapped(std::size_t index);
    void showChosen(const Option& option, bool chosen) const;

    std::vector<std::string> selectValueList_;
    // The chosen options by position, so that repeated texts are told apart.
    std::vector<std::size_t> chosenIndexes_;
    std::vector<Option> options_;
    platform::ImagePtr selectImage_;
    std::shared_ptr<platform::View> containView_;
    VornFlexiFormCheckBoxViewDelegate* delegate_ = nullptr;
};

}  // namespace vorn::form
