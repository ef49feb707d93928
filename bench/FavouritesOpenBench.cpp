// Opens the member's favourites (`MicroMallLayout1MemberStoreViewController`) on 15 favourites of each of
// the four kinds it lists and on 15,000 of each, and switches through the four kinds, then opens the
// forum's collected topics (as many again), from the screen's creation to the topics' rows laid out. The
// favourites are records as the detail screens keep them, without pictures (so no request is made). Each
// size's favourites table is filled once; each run is a process of its own (this program again, with
// "--case") on a copy of it, and the two sizes run in pairs, one right after the other (which goes first
// alternates). A run's figures are the main thread's CPU milliseconds (on a shared machine the time on the
// clock swings with the load far more than the goal's 1.2) and the memory the opening and switching added to
// what the process held. The ratio is the median of the pairs' ratios of the time on 15,000 a kind to the
// time on 15.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Modules/Community/QuonforumCollectLayout1ViewController.h"
#include "Classes/Modules/Mall/MicroMallLayout1MemberStoreViewController.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "bench/CaseRuns.h"
#include "bench/ChildProcess.h"
#include "bench/MemoryWatch.h"
#include "bench/ScreenCase.h"

namespace {

namespace fs = std::filesystem;
using namespace vorn;
using mall::MicroMallLayout1MemberStoreViewController;

constexpr int kPairs = 10;
constexpr int kFew = 15;
constexpr int kMany = 15'000;
constexpr std::array<std::int32_t, 4> kKinds = {VornStoreDao::kInformation, VornStoreDao::kMerchant,
                                                VornStoreDao::kProduct, VornStoreDao::kPost};

// A record of each kind as its detail screen keeps it, a few hundred bytes of text.
platform::Dictionary favourite(std::int32_t kind, int id) {
    const std::string number = std::to_string(id);
    const std::string words = "明前龙井，豆香清雅，汤色嫩绿，三泡之后依然回甘。第" + number + "号";
    switch (kind) {
        case VornStoreDao::kInformation:
            return {{"id", number},
                    {"title", "春茶开采 " + number},
                    {"briefDescription", "<p>" + words + words + "</p>"},
                    {"createDate", "2026-04-02 10:12:00"},
                    {"readingTimes", id % 500}};
        case VornStoreDao::kMerchant:
            return {{"id", number},
                    {"branchName", "龙井村店 " + number},
                    {"address", "杭州市西湖区龙井路" + number + "号"},
                    {"tel", "0571-8888" + number},
                    {"latitude", "30.2592"},
                    {"longitude", "120.1483"},
                    {"remark", words}};
        case VornStoreDao::kProduct:
            return {{"id", number},      {"productName", "西湖龙井 " + number},
                    {"price", "128"},    {"unit", "3"},
                    {"currency", "1"},   {"rating", "z"},
                    {"remark", words},   {"productCode", "TC" + number},
                    {"colors", "青,绿"}, {"sizes", "大罐,小罐"}};
        default:
            return {{"id", number},
                    {"title", "出售明前龙井五十斤 " + number},
                    {"content", words + words},
                    {"createDate", "2026-04-02 10:12:00"},
                    {"contactName", "茶友"},
                    {"tel", "13800000000"}};
    }
}

void writeBundle(const std::string& bundle) {
    const platform::Dictionary texts = {{"CONFIRM_STRING", "确定"}, {"NO_DATA_STRING", "暂无数据"}};
    const platform::Dictionary tabs = {{{"filePath", "splash"}, {"data", {{"interval", "3"}}}},
                                       {{"sysTabName", "Home-Page"},
                                        {"layout", "layout16"},
                                        {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}}}}};
    bench::writeScreenBundle(bundle, texts, {{"tomcatUrl", "127.0.0.1:1"}, {"dataList", tabs}});
}

// The environment of a run, with every screen and cell registered and the member logged in.
std::unique_ptr<screens::ScopedScreenContext> startCase(const std::string& folder) {
    bench::startScreenCase(folder);
    auto installed = std::make_unique<screens::ScopedScreenContext>(bench::describedContext());
    openLocalTables();
    VornSessionCenter::defaultCenter().setLogin("demo", "5001", "tea123456", true);
    return installed;
}

// Fills the folder's favourites table: `count` of each kind, in one transaction.
int fillCase(const std::string& folder, int count) {
    writeBundle(folder + "/bundle");
    const auto installed = startCase(folder);
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    if (!favourites.db() || !favourites.db()->executeUpdate("BEGIN")) {
        std::cerr << "the favourites table cannot be written\n";
        return 1;
    }
    for (const std::int32_t kind : kKinds) {
        for (int id = 1; id <= count; ++id) {
            favourites.addStoreInfo(favourite(kind, id), kind);
        }
    }
    // The forum's topics are kept as the supply board's posts are: a title, a text, a date.
    for (int id = 1; id <= count; ++id) {
        favourites.addStoreInfo(favourite(VornStoreDao::kPost, id), VornStoreDao::kForumTopic);
    }
    if (!favourites.db()->executeUpdate("COMMIT")) {
        std::cerr << "the favourites were not stored\n";
        return 1;
    }
    return 0;
}

// Turns the main loop until `done` holds, then runs what is ready (the layout that follows a reload).
bool runUntil(const std::function<bool()>& done) {
    platform::RunLoop& loop = platform::RunLoop::main();
    const bool reached = loop.runUntil(done, platform::Duration(30.0));
    for (int round = 0; round < 100 && loop.runOnce(); ++round) {
    }
    return reached;
}

// One open and the switches through the kinds: prints the CPU milliseconds and the kilobytes added.
int runCase(const std::string& folder) {
    const auto installed = startCase(folder);
    const long residentBefore = bench::startMemoryWatch();
    const double start = bench::threadCpuMilliseconds();
    auto screen = std::make_shared<MicroMallLayout1MemberStoreViewController>();
    const auto window = std::make_shared<platform::Window>();
    window->setRootViewController(std::make_shared<platform::NavigationController>(screen));
    window->makeKeyAndVisible();
    const auto shown = [&screen] {
        return !screen->storeTableView().visibleCells().empty();
    };
    if (!runUntil(shown)) {
        std::cerr << "the favourites show no rows\n";
        return 1;
    }
    for (const int tag : {102, 103, 104, 101}) {
        screen->topButtonAction(tag);
        if (!runUntil(shown)) {
            std::cerr << "the favourites of button " << tag << " show no rows\n";
            return 1;
        }
    }
    auto topics = std::make_shared<community::QuonforumCollectLayout1ViewController>();
    screen->navigationController()->pushViewController(topics, false);
    if (!runUntil([&topics] { return !topics->storeTableView().visibleCells().empty(); })) {
        std::cerr << "the collected topics show no rows\n";
        return 1;
    }
    const double milliseconds = bench::threadCpuMilliseconds() - start;
    std::cout << milliseconds << ' ' << bench::statusKilobytes("VmHWM") - residentBefore << '\n';
    return 0;
}

int compare(const std::string& program) {
    const fs::path work = fs::temp_directory_path() / ("vornia-favourites-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::array<int, 2> sizes = {kFew, kMany};
    for (const int size : sizes) {
        const std::string filled = (work / ("filled-" + std::to_string(size))).string();
        bench::ChildProcess fill({program, "--fill", filled, std::to_string(size)});
        if (fill.wait() != 0) {
            fs::remove_all(work);
            std::cerr << "bench_favourites_open: the favourites of " << size << " were not stored\n";
            return 1;
        }
    }
    std::array<std::vector<double>, 2> addedMegabytes;
    const auto figures = bench::runInPairs(kPairs, [&](int which, int pair) -> std::optional<double> {
        const int size = sizes[static_cast<std::size_t>(which)];
        const fs::path folder = work / (std::to_string(size) + "-" + std::to_string(pair));
        fs::copy(work / ("filled-" + std::to_string(size)), folder, fs::copy_options::recursive);
        const auto printed = bench::figuresOfCase({program, "--case", folder.string()},
                                                  folder.string() + ".out", folder.filename().string());
        fs::remove_all(folder);
        if (!printed || printed->size() != 2) {
            return std::nullopt;
        }
        addedMegabytes[static_cast<std::size_t>(which)].push_back(printed->at(1) / 1024);
        return printed->front();
    });
    fs::remove_all(work);
    if (!figures) {
        std::cerr << "bench_favourites_open: a run failed\n";
        return 1;
    }
    std::printf(
        "favourites opened and switched through the four kinds, collected topics opened (medians of %d "
        "pairs, main-thread CPU):"
        " %.2f ms on %d a kind, %.2f ms on %d a kind\n",
        kPairs, figures->first, kFew, figures->second, kMany);
    std::printf("memory the opening added: %.1f MB on %d a kind, %.1f MB on %d a kind (goal: within 5 MB)\n",
                bench::median(addedMegabytes[0]), kFew, bench::median(addedMegabytes[1]), kMany);
    std::printf("ratio: %.2f\n", figures->ratio);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.size() == 4 && arguments[1] == "--fill") {
        return fillCase(arguments[2], std::stoi(arguments[3]));
    }
    if (arguments.size() == 3 && arguments[1] == "--case") {
        return runCase(arguments[2]);
    }
    return compare(fs::read_symlink("/proc/self/exe").string());
}
