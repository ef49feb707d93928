// The bar a screen puts above the keyboard of its inputs: 320 × 40, black translucent, a flexible space
// and one done button titled with the language text "DONE_STRING" (or the title given), which runs
// `done`. Set it as the input accessory view of every input it serves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/TextInput.h"
#include "Platform/UI/Toolbar.h"

namespace vorn::screens {

std::shared_ptr<platform::Toolbar> makeDoneToolbar(std::function<void()> done);
std::shared_ptr<platform::Toolbar> makeDoneToolbar(std::function<void()> done, const std::string& title);
// One done bar shared by `inputs`, as the accessory view of each.
void attachDoneToolbar(const std::vector<platform::TextInput*>& inputs, std::function<void()> done);

}  // namespace vorn::screens
