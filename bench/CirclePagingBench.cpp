// Pages through the circle's timeline (the real screen, `CircleLayout1ViewController`, a member logged
// in) against a server of its own, 10 posts a page, each next page from the request to its rows laid out.
// Paging must not slow as the rows add up: one timeline is paged 410 times, then 50 more pages of it are
// each set against a next page of a second timeline, in a window of its own, that has only 11 to 60
// pages listed (it paid the first uses over ten pages before), one right after the other, so a spell of
// load on the machine weighs on both of a pair. A page's figure is the main thread's CPU time, not the
// time on the clock: on a shared machine a page's wall time swings with the load far more than the goal's
// 1.2.
//
// Each run is a process of its own (this program again, with "--case") and prints the median of its 50
// pairs' ratios (long against short: 1.0 is as fast); the ratio printed is the median of the runs', with
// their spread.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Modules/Community/CircleLayout1ViewController.h"
#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "bench/CaseRuns.h"
#include "bench/ChildProcess.h"
#include "bench/CircleFixtures.h"
#include "bench/LocalHttpServer.h"
#include "bench/ScreenCase.h"

namespace {

namespace fs = std::filesystem;
using namespace vorn;
using bench::SteadyClock;

constexpr int kRuns = 5;
constexpr int kPostsPerPage = 10;
constexpr int kWarmUpPages = 10;   // next pages before the early window
constexpr int kPagesBefore = 410;  // next pages loaded before the late window
constexpr int kWindowPages = 50;
constexpr int kPages = 1 + kPagesBefore + kWindowPages;
constexpr const char* kTabId = "1014";
constexpr const char* kShortTabId = "1015";

// The circle's server: the member record, and every page of posts (made once).
class CircleServer {
  public:
    CircleServer()
        : server_([this](httplib::Server& server) {
              for (int page = 1; page <= kPages; ++page) {
                  pages_.push_back(postPage(page));
              }
              member_ = bench::wrappedReply(
                  {{"surname", "茶友"}, {"headPortrait", ""}, {"background", ""}, {"isNoComment", 0}});
              server.Get(std::string("/Vornia/") + community::kCircleMemberAction,
                         [this](const httplib::Request&, httplib::Response& response) {
                             response.set_content(member_, "text/plain");
                         });
              server.Get(std::string("/Vornia/") + community::kCirclePostsAction,
                         [this](const httplib::Request& request, httplib::Response& response) {
                             const int page = std::atoi(request.get_param_value("current").c_str());
                             if (page < 1 || page > kPages) {
                                 response.status = 404;
                                 return;
                             }
                             response.set_content(pages_[static_cast<std::size_t>(page - 1)], "text/plain");
                         });
          }) {}

    std::string host() const { return server_.host(); }

  private:
    static std::string postPage(int page) {
        platform::Dictionary records = platform::Dictionary::array();
        for (int id = (page - 1) * kPostsPerPage + 1; id <= page * kPostsPerPage; ++id) {
            records.push_back(bench::circleRecord(id));
        }
        return bench::wrappedReply({{"pageList", records},
                                    {"count", kPages * kPostsPerPage},
                                    {"current", page},
                                    {"pageCount", kPostsPerPage}});
    }

    std::vector<std::string> pages_;
    std::string member_;
    bench::LocalHttpServer server_;
};

// Turns the main loop until `done` holds, then runs what is ready (the layout that follows a reload).
bool runUntil(const std::function<bool()>& done) {
    platform::RunLoop& loop = platform::RunLoop::main();
    const bool reached = loop.runUntil(done, platform::Duration(30.0));
    for (int round = 0; round < 100 && loop.runOnce(); ++round) {
    }
    return reached;
}

// One run: prints the medians of the early and of the late next pages, in milliseconds.
int runCase(const std::string& host, const std::string& folder) {
    bench::writeCircleBundle(folder + "/bundle");
    bench::startScreenCase(folder);
    const screens::ScopedScreenContext installed(bench::describedContext());
    openLocalTables();
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    VornJsonEngine::resetSharedEngine(host + "/Vornia");
    const auto engineIdle = [] {
        return VornJsonEngine::sharedEngine()->waitingGetCount() == 0;
    };

    // The timeline paged long, and beside it, in a window of its own, one that stays short.
    const auto openCircle = [&](const char* tabId) {
        auto screen = std::dynamic_pointer_cast<community::CircleLayout1ViewController>(
            installed.context().screenRegistry().create(community::kCircleTimelineScreen));
        if (screen) {
            screen->setControllerInfo({{"TabId", tabId}, {"Title", "茶圈"}});
        }
        return screen;
    };
    const auto longList = openCircle(kTabId);
    const auto shortList = openCircle(kShortTabId);
    if (!longList || !shortList) {
        std::cerr << "the circle's screen is not registered\n";
        return 1;
    }
    std::vector<std::shared_ptr<platform::Window>> windows;
    for (const auto& screen : {shortList, longList}) {
        windows.push_back(std::make_shared<platform::Window>());
        windows.back()->setRootViewController(std::make_shared<platform::NavigationController>(screen));
        windows.back()->makeKeyAndVisible();
        screen->view();
    }
    const auto listed = [&](community::CircleLayout1ViewController& circle, int pages) {
        return engineIdle() && !circle.loading() &&
               circle.dataSource().size() == static_cast<std::size_t>(pages * kPostsPerPage);
    };
    // The main thread's CPU milliseconds of the screen's next page, none when it never came.
    const auto nextPage = [&](community::CircleLayout1ViewController& circle) -> std::optional<double> {
        const int pages = static_cast<int>(circle.dataSource().size()) / kPostsPerPage;
        const double start = bench::threadCpuMilliseconds();
        circle.reloadMoreDataOfTableView(circle.dataTableView());
        if (!runUntil([&] { return listed(circle, pages + 1); })) {
            return std::nullopt;
        }
        return bench::threadCpuMilliseconds() - start;
    };
    if (!runUntil([&] { return listed(*longList, 1) && listed(*shortList, 1); })) {
        std::cerr << "the circle did not show its first page\n";
        return 1;
    }
    for (int page = 0; page < kPagesBefore; ++page) {
        if (!nextPage(*longList) || (page < kWarmUpPages && !nextPage(*shortList))) {
            std::cerr << "a page was not listed\n";
            return 1;
        }
    }
    // Pairs of next pages, one right after the other: the long list's and the short one's.
    std::vector<double> early;
    std::vector<double> late;
    std::vector<double> ratios;
    for (int pair = 0; pair < kWindowPages; ++pair) {
        const auto onLong = nextPage(*longList);
        const auto onShort = nextPage(*shortList);
        if (!onLong || !onShort) {
            std::cerr << "a page was not listed\n";
            return 1;
        }
        late.push_back(*onLong);
        early.push_back(*onShort);
        ratios.push_back(*onLong / *onShort);
    }
    if (longList->dataTableView().dataTableView().visibleCells().empty() ||
        shortList->dataTableView().dataTableView().visibleCells().empty()) {
        std::cerr << "the circle shows no rows\n";
        return 1;
    }
    std::cout << bench::median(early) << ' ' << bench::median(late) << ' ' << bench::median(ratios) << '\n';
    return 0;
}

int compare(const std::string& program) {
    const fs::path work = fs::temp_directory_path() / ("vornia-circle-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    const CircleServer server;
    std::vector<double> early;
    std::vector<double> late;
    std::vector<double> ratios;
    for (int run = 0; run < kRuns; ++run) {
        const std::string name = "run-" + std::to_string(run);
        const auto figures = bench::figuresOfCase({program, "--case", server.host(), (work / name).string()},
                                                  (work / (name + ".out")).string(), name);
        if (!figures || figures->size() != 3 || figures->front() <= 0) {
            fs::remove_all(work);
            std::cerr << "bench_circle_paging: a run failed\n";
            return 1;
        }
        early.push_back(figures->at(0));
        late.push_back(figures->at(1));
        ratios.push_back(figures->at(2));
    }
    fs::remove_all(work);
    std::printf("medians of %d runs, %d posts a page   onto %d to %d pages   onto %d to %d pages\n", kRuns,
                kPostsPerPage, kWarmUpPages + 1, kWarmUpPages + kWindowPages, kPagesBefore + 1,
                kPagesBefore + kWindowPages);
    std::printf("main-thread CPU ms a page             %19.2f   %18.2f\n", bench::median(early),
                bench::median(late));
    std::printf("the runs' medians of their pairs' ratios from %.2f to %.2f (goal: 1.2)\n",
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("ratio: %.2f\n", bench::median(ratios));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.size() == 4 && arguments[1] == "--case") {
        return runCase(arguments[2], arguments[3]);
    }
    return compare(fs::read_symlink("/proc/self/exe").string());
}
