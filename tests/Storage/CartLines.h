// A cart line for the tests of the stores: one tea of the given product at 9.50.
#pragma once

#include <string>

#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"

namespace vorn::testing {

inline VornCartItem cartLine(std::string product) {
    VornCartItem line;
    line.recordId = std::move(product);
    line.title = "Tea";
    line.amount = 1;
    line.price = 9.5;
    return line;
}

}  // namespace vorn::testing
