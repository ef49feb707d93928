// The mall and member screens the product screens lead to, by number: 0 the mall's product list, 1 the
// cart, 2 the member's orders (the login prompt while no member is logged in), 3 the member centre.
#pragma once

#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Platform/UI/ViewController.h"

namespace vorn::product {

inline constexpr int kMallProducts = 0;
inline constexpr int kCart = 1;
inline constexpr int kOrders = 2;
inline constexpr int kMemberCentre = 3;

// Opens the screen of `shortcut` from `opener`, handed `controllerInfo` (the member centre takes the
// first "Member" tab's); any other number opens nothing.
void openShortcut(platform::ViewController& opener, int shortcut, const ControllerInfo& controllerInfo);

}  // namespace vorn::product
