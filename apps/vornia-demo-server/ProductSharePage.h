// The page a product's share link leads to on the business's site: a small HTML page with the product's
// name, its price and a link to its picture, as a friend who opens the link sees it.
#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::demo {

// The page of a product of the catalogue (as the product list answers it).
std::string productSharePage(const platform::Dictionary& product);

}  // namespace vorn::demo
