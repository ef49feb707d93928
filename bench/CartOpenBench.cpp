// Opens the cart screen (`MicroMallLayout1CartViewController`) on a cart of 10 lines and on one of 1,000,
// from the screen's creation to its rows in view laid out with the sum shown. Each open is a process of
// its own (this program again, with "--case"), on a data folder made for it; the two sizes run in pairs,
// one right after the other (which goes first alternates), and the ratio is the median of the pairs'
// ratios of the time to open on 1,000 lines to the time on 10.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Modules/Mall/MicroMallLayout1CartViewController.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "bench/CaseRuns.h"
#include "bench/ChildProcess.h"
#include "bench/ScreenCase.h"

namespace {

using namespace vorn;
using bench::SteadyClock;

constexpr int kPairs = 15;
constexpr int kFewLines = 10;
constexpr int kManyLines = 1'000;

// Lines as the product screens put them in the cart, each of its own product; no pictures, so no
// request is made.
void fillCart(int lines) {
    VornCartDao& cart = VornCartDao::sharedDao();
    for (int line = 1; line <= lines; ++line) {
        VornCartItem item;
        item.recordId = std::to_string(2000 + line);
        item.title = "西湖龙井 明前特级 " + std::to_string(line);
        item.price = 12.5 + line % 90;
        item.amount = 1 + line % 5;
        item.currency = "1";
        item.unit = "3";
        item.color = line % 3 == 0 ? std::optional<std::string>("青") : std::nullopt;
        item.size = line % 2 == 0 ? std::optional<std::string>("大罐") : std::nullopt;
        if (cart.saveItem(item) != CartAddition::Stored) {
            std::cerr << "line " << line << " was not stored\n";
            std::exit(1);
        }
    }
}

// One open in this process: prints its milliseconds.
int runCase(const std::string& folder, int lines) {
    bench::writeScreenBundle(folder + "/bundle", {{"CONFIRM_STRING", "确定"}});
    bench::startScreenCase(folder);
    const screens::ScopedScreenContext installed(bench::offlineContext());
    openLocalTables();
    fillCart(lines);

    const auto opening = SteadyClock::now();
    auto cart = std::make_shared<mall::MicroMallLayout1CartViewController>();
    const auto navigation = std::make_shared<platform::NavigationController>(cart);
    const auto window = std::make_shared<platform::Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    platform::RunLoop& loop = platform::RunLoop::main();
    const bool shown = loop.runUntil(
        [&] {
            return !cart->dataTableView().visibleCells().empty() && !cart->totalPriceLabel().text().empty();
        },
        platform::Duration(30.0));
    for (int round = 0; round < 100 && loop.runOnce(); ++round) {
    }
    if (!shown || cart->lineCount() != lines) {
        std::cerr << "the cart did not show its " << lines << " lines\n";
        return 1;
    }
    std::cout << bench::millisecondsSince(opening) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return vorn::bench::screenSizesMain(
        argc, argv, {"bench_cart_open", "cart opened", "lines", kFewLines, kManyLines, kPairs}, runCase);
}
