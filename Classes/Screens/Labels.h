// A label as the module screens and cells make them: a frame, a system font size and a text colour.
#pragma once

#include <memory>

#include "Platform/UI/Label.h"

namespace vorn::screens {

std::shared_ptr<platform::Label> makeLabel(const platform::Rect& frame, double fontSize,
                                           const platform::Color& colour);

}  // namespace vorn::screens
