// A form's text block: the record's "formDesc" with its common entities decoded
// (screens::decodeCommonEntities), shown by the rich-text label, which reads no markup but its own colour
// runs. The view is as tall as its text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/RichTextLabel.h"

namespace vorn::form {

class VornFlexiFormTitleView final : public platform::View {
  public:
    VornFlexiFormTitleView(const platform::Rect& frame, const platform::Dictionary& record, bool showLine);

    platform::RichTextLabel& valueLable() const { return *valueLable_; }
    bool showLine() const { return showLine_; }

  private:
    std::shared_ptr<platform::RichTextLabel> valueLable_;
    bool showLine_;
};

}  // namespace vorn::form
