// What the product screens tell after putting a product in the cart, and the way to the cart.
#pragma once

#include <functional>

#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

inline constexpr const char* kAddedToCart = "成功添加到购物车";
inline constexpr const char* kAlreadyInCart = "购物车内已有该商品";
inline constexpr const char* kNotAddedToCart = "添加到购物车失败";

// An alert without title saying whether the line was stored, with "继续逛逛" (only closes it) and
// "去购物车", which runs `goToCart`; a line the cart could not keep gets a message alert saying so.
void showCartOutcome(CartAddition outcome, std::function<void()> goToCart);

// The cart screen, handed the controller-info: the stack goes back to the cart already on it, else a new
// cart is pushed over `opener`.
void openCart(platform::ViewController& opener, const ControllerInfo& controllerInfo);

}  // namespace vorn::screens
