// How the console's answers name a text field, as a person finds it on a form: by the caption beside or
// over it, else by its placeholder while it is empty, and by its tag ("the TextField \"姓名：\" #2001").
#pragma once

#include <string>

#include "Platform/UI/TextInput.h"

namespace vorn::runtime {

std::string nameField(const platform::TextInput& field);

}  // namespace vorn::runtime
