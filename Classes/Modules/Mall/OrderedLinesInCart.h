// The lines of a saved order leave the cart as the order is saved. Those the cart's table keeps are taken
// out later (the cart's store keeps trying, and the next start tries again), and the person is told that
// they are still in the cart, so that nothing is ordered twice.
#pragma once

#include <vector>

#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"

namespace vorn::mall {

// As the order is saved: the person is told, over whatever screen is in front by then, when the first
// try again fails too.
void takeOrderedLinesOutOfCart(const std::vector<VornCartItem>& orderList);
// At the start, once the local tables are open: the person is told, as soon as the launch is over, when
// the lines an earlier run left cannot be taken out now either.
void takeEarlierOrderedLinesOutOfCart();

}  // namespace vorn::mall
