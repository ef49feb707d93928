// How the console's answers name a control, as a person finds it on a form. A text field goes by the
// caption beside it (on its left on the same row, or laid over it from its left edge), else its
// placeholder, else a hint laid over it (or over the frame it sits in), whatever it holds, and by its tag:
// "the TextField \"姓名：\" #2001"; only a field with none of them goes by its kind alone. Another control
// goes by the text or picture it shows and its tag: "the Button \"供应\" #3001".
#pragma once

#include <string>
#include <string_view>

#include "Platform/UI/Control.h"
#include "Platform/UI/TextInput.h"

namespace vorn::runtime {

std::string nameField(const platform::TextInput& field);
std::string nameControl(const platform::Control& control);
// Any other view, as a control goes: "the Label \"朋友圈\"", "the ImageView [logo.png] #3".
std::string nameView(const platform::View& view);

// What an answer says after naming the disabled control a touch went to: the control ignored it.
inline constexpr std::string_view kDisabledAnswer = ", which is disabled: nothing happened";

}  // namespace vorn::runtime
