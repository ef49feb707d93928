// The question before a forum topic leaves a list: "是否删除?", with "CANCEL_STRING" and
// "CONFIRM_STRING"; only the confirmation runs `confirmed`, and only while `screen` is alive.
#pragma once

#include <functional>
#include <memory>

#include "Platform/UI/ViewController.h"

namespace vorn::community {

void askToDelete(const std::shared_ptr<platform::ViewController>& screen, std::function<void()> confirmed);

}  // namespace vorn::community
