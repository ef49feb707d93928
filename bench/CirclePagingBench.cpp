// Pages through the circle's timeline (the real screen, `CircleLayout1ViewController`, a member logged
// in) against a server of its own: the screen opens on its first page and loads 405 next pages of 10
// posts, each from the request to its rows laid out. Paging must not slow as the rows add up: the
// median of the first five next pages is set against that of the five after 400 pages.
//
// Each run is a process of its own (this program again, with "--case"); a run's two medians make a
// pair, and the ratio printed is the median of the pairs' ratios (late against early: 1.0 is as fast).
#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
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
#include "bench/LocalHttpServer.h"
#include "bench/ScreenCase.h"

namespace {

namespace fs = std::filesystem;
using namespace vorn;
using bench::SteadyClock;

constexpr int kRuns = 5;
constexpr int kPostsPerPage = 10;
constexpr int kPagesBefore = 400;  // next pages loaded before the late ones are timed
constexpr int kTimedPages = 5;
constexpr int kPages = 1 + kTimedPages + kPagesBefore + kTimedPages;
constexpr const char* kTabId = "1014";

// A post as the server sends it: a text of one to four lines, no pictures.
platform::Dictionary post(int id) {
    std::string text = "今天的明前龙井，豆香清雅，汤色嫩绿。";
    for (int line = 0; line < id % 4; ++line) {
        text += "三泡之后依然回甘，配一块桂花糕正好。";
    }
    return {{"id", std::to_string(id)},
            {"memberId", "m" + std::to_string(id % 50)},
            {"memberVO", {{"surname", "茶友" + std::to_string(id % 50)}, {"headPortrait", ""}}},
            {"parentId", ""},
            {"title", ""},
            {"comment", text},
            {"pic", ""},
            {"createDate", "2026-04-02 10:12"},
            {"commentNum", id % 7},
            {"address", "杭州"},
            {"latitude", "30.2592"},
            {"longitude", "120.1483"}};
}

std::string wrapped(const platform::Dictionary& reply) {
    return "vorniacallback(" + reply.dump() + ")";
}

// The circle's server: the member record, and every page of posts (made once).
class CircleServer {
  public:
    CircleServer()
        : server_([this](httplib::Server& server) {
              for (int page = 1; page <= kPages; ++page) {
                  pages_.push_back(postPage(page));
              }
              member_ = wrapped(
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
            records.push_back(post(id));
        }
        return wrapped({{"pageList", records},
                        {"count", kPages * kPostsPerPage},
                        {"current", page},
                        {"pageCount", kPostsPerPage}});
    }

    std::vector<std::string> pages_;
    std::string member_;
    bench::LocalHttpServer server_;
};

void writeBundle(const std::string& bundle) {
    const platform::Dictionary texts = {{"LOADING_STRING", "加载中..."},
                                        {"LOADING_ERROR_STRING", "加载失败"},
                                        {"CONFIRM_STRING", "确定"},
                                        {"NO_DATA_STRING", "暂无数据"},
                                        {"CIRCLE_LIST_YOU_STRING", "我"},
                                        {"CIRCLE_LIST_POST_STRING", "发表了"},
                                        {"CIRCLE_LIST_COMMENT_STRING", "评论了"},
                                        {"CIRCLE_LIST_M_STRING", "米"},
                                        {"CIRCLE_LIST_KM_STRING", "公里"},
                                        {"UPDATE_LOADING", "正在加载"},
                                        {"UPDATE_CLICK_LOAD_MORE", "点击加载更多"},
                                        {"UPDATE_LAST_PAGE_STRING", "最后一页"}};
    const platform::Dictionary tabs = {{{"filePath", "splash"}, {"data", {{"interval", "3"}}}},
                                       {{"sysTabName", "Home-Page"},
                                        {"layout", "layout16"},
                                        {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}}}}};
    bench::writeScreenBundle(bundle, texts, {{"tomcatUrl", "circle.example.com"}, {"dataList", tabs}});
}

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
    writeBundle(folder + "/bundle");
    bench::startScreenCase(folder);
    const screens::ScopedScreenContext installed(bench::describedContext());
    openLocalTables();
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    VornJsonEngine::resetSharedEngine(host + "/Vornia");
    const auto engineIdle = [] {
        return VornJsonEngine::sharedEngine()->waitingGetCount() == 0;
    };

    auto circle = std::dynamic_pointer_cast<community::CircleLayout1ViewController>(
        installed.context().screenRegistry().create(community::kCircleTimelineScreen));
    if (!circle) {
        std::cerr << "the circle's screen is not registered\n";
        return 1;
    }
    circle->setControllerInfo({{"TabId", kTabId}, {"Title", "茶圈"}});
    const auto navigation = std::make_shared<platform::NavigationController>(circle);
    const auto window = std::make_shared<platform::Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    circle->view();
    const auto listed = [&](int pages) {
        return engineIdle() && !circle->loading() &&
               circle->dataSource().size() == static_cast<std::size_t>(pages * kPostsPerPage);
    };
    if (!runUntil([&] { return listed(1); })) {
        std::cerr << "the circle did not show its first page\n";
        return 1;
    }
    std::vector<double> early;
    std::vector<double> late;
    for (int page = 2; page <= kPages; ++page) {
        const auto start = SteadyClock::now();
        circle->reloadMoreDataOfTableView(circle->dataTableView());
        if (!runUntil([&] { return listed(page); })) {
            std::cerr << "page " << page << " was not listed\n";
            return 1;
        }
        const double milliseconds = bench::millisecondsSince(start);
        if (page <= 1 + kTimedPages) {
            early.push_back(milliseconds);
        } else if (page > 1 + kTimedPages + kPagesBefore) {
            late.push_back(milliseconds);
        }
    }
    if (circle->dataTableView().dataTableView().visibleCells().empty()) {
        std::cerr << "the circle shows no rows\n";
        return 1;
    }
    std::cout << bench::median(early) << ' ' << bench::median(late) << '\n';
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
        if (!figures || figures->size() != 2 || figures->front() <= 0) {
            fs::remove_all(work);
            std::cerr << "bench_circle_paging: a run failed\n";
            return 1;
        }
        early.push_back(figures->front());
        late.push_back(figures->back());
        ratios.push_back(late.back() / early.back());
    }
    fs::remove_all(work);
    std::printf("medians of %d runs, %d posts a page   first next pages   after %d pages\n", kRuns,
                kPostsPerPage, kPagesBefore);
    std::printf("ms a page                              %16.2f   %14.2f\n", bench::median(early),
                bench::median(late));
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
