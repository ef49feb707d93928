/*
 * Registers the two lottery pages by class name, so the registry can create them from text; each
 * factory makes a fresh page, so no state is shared between two openings.
 */
#include "Classes/Modules/Lottery/LotteryScreens.h"

#include "Classes/Modules/Lottery/Roulette_LotteryLayout1ViewController.h"
#include "Classes/Modules/Lottery/Roulette_LotteryLayout2ViewController.h"

namespace vorn {

void registerLotteryScreens(platform::ScreenRegistry& registry) {
    registry.registerClass("Roulette_LotteryLayout1ViewController",
                           [] { return std::make_shared<Roulette_LotteryLayout1ViewController>(); });
    registry.registerClass("Roulette_LotteryLayout2ViewController",
                           [] { return std::make_shared<Roulette_LotteryLayout2ViewController>(); });
}

}  // namespace vorn
