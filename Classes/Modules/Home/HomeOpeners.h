// The screens the home module's pages open, by class name (a placeholder stands in while no module has
// registered the class), handed what they answer of the record, and pushed on the opener's stack.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ViewController.h"

namespace vorn::home {

// Pushes the screen, animated, on the opener's navigation stack; nothing when the opener is on none.
void push(platform::ViewController& opener, std::shared_ptr<platform::ViewController> screen);

// The screen of the class, titled unless the title is empty.
std::shared_ptr<platform::ViewController> screenOfClass(std::string_view className, const std::string& title);
// The product detail for the record's "id".
std::shared_ptr<platform::ViewController> productDetailScreen(const platform::Dictionary& product);
// Pushes the product list of the category's "code", titled with its "itemName", without its search area.
void pushProductList(platform::ViewController& opener, const platform::Dictionary& category);
// Pushes the branch detail with the branch record, titled as the merchant module's tab.
void pushBranchDetail(platform::ViewController& opener, const platform::Dictionary& branch);
// The configured entry of a module (`&DataInfo::getQuonProductList`); empty without a project description.
ControllerInfo moduleEntry(ControllerInfo (DataInfo::*lookup)() const);
// The merchant module's title; empty without a merchant tab.
std::string merchantModuleTitle();
// The search page of every home layout.
std::shared_ptr<platform::ViewController> searchScreen();
// The QR-code scan page, titled "二维码扫描".
std::shared_ptr<platform::ViewController> scanScreen();

}  // namespace vorn::home
