// The rows of a form's intro buttons, together in one rounded box: each row shows its record's title and
// opens its intro page when tapped. Rows are known by position, never by tag arithmetic.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Modules/FlexiForm/VornFlexiFormDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace vorn::form {

class VornFlexiFormGroupView final : public platform::View {
  public:
    static constexpr double kRowHeight = 45;
    static constexpr double kRowPitch = 46;
    static constexpr int kRowTagBase = 555;

    // The group with its first row, for the first intro record of the form.
    VornFlexiFormGroupView(const platform::Rect& frame, const platform::Dictionary& record);

    void addRow(const platform::Dictionary& record) { addRow(valueCount_, record); }
    void addRow(std::int32_t index, const platform::Dictionary& record);
    void setDelegate(VornFlexiFormGroupViewDelegate* delegate) { delegate_ = delegate; }

    std::int32_t valueCount() const { return valueCount_; }
    const std::vector<platform::Dictionary>& groupList() const { return groupList_; }
    const platform::Dictionary& buttonValue() const { return buttonValue_; }
    platform::View& bgView() const { return *bgView_; }
    // The rows' buttons and separators, in row order (no separator above the first row).
    const std::vector<std::shared_ptr<platform::Button>>& rowButtons() const { return rowButtons_; }
    const std::vector<std::shared_ptr<platform::View>>& separators() const { return separators_; }

  private:
    void rowTapped(std::size_t index);

    std::vector<platform::Dictionary> groupList_;
    platform::Dictionary buttonValue_;
    std::shared_ptr<platform::View> bgView_;
    std::int32_t valueCount_ = 0;
    bool isShowLine_ = false;
    std::vector<std::shared_ptr<platform::Button>> rowButtons_;
    std::vector<std::shared_ptr<platform::View>> separators_;
    VornFlexiFormGroupViewDelegate* delegate_ = nullptr;
};

}  // namespace vorn::form
