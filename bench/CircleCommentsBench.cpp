// Opens a circle post's detail (`CircleLayout1DetailViewController`) on a post with 5 comments and on one
// with 6,000 (one page, a reply of about 2 MB), against a server of the run's own, from the screen's
// creation to the comments laid out. Each open is a process of its own (this program again, with
// "--case"), printing its peak resident memory and the rows its comment list built; the two sizes run in
// pairs, one right after the other (which goes first alternates), and the ratio is the median of the
// pairs' ratios of the peak on 6,000 comments to the peak on 5.
#include <httplib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Modules/Community/CircleLayout1DetailViewController.h"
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
#include "bench/MemoryWatch.h"
#include "bench/ScreenCase.h"

namespace {

namespace fs = std::filesystem;
using namespace vorn;
using community::CircleLayout1DetailViewController;

constexpr int kPairs = 5;
constexpr int kFewComments = 5;
constexpr int kManyComments = 6'000;
constexpr const char* kPostId = "40";

// The post "40", and its comments in one page: as many as the "commentId" asked for names ("5", "6000").
class CommentServer {
  public:
    CommentServer()
        : server_([this](httplib::Server& server) {
              for (const int count : {kFewComments, kManyComments}) {
                  platform::Dictionary comments = platform::Dictionary::array();
                  for (int id = 1; id <= count; ++id) {
                      comments.push_back(bench::circleRecord(1000 + id, kPostId));
                  }
                  pages_[count] = bench::wrappedReply(
                      {{"pageList", comments}, {"count", count}, {"current", 1}, {"pageCount", count}});
              }
              post_ = bench::wrappedReply(bench::circleRecord(40));
              server.Get(std::string("/Vornia/") + community::kCirclePostAction,
                         [this](const httplib::Request&, httplib::Response& response) {
                             response.set_content(post_, "text/plain");
                         });
              server.Get(std::string("/Vornia/") + community::kCirclePostsAction,
                         [this](const httplib::Request& request, httplib::Response& response) {
                             const auto page =
                                 pages_.find(std::atoi(request.get_param_value("commentId").c_str()));
                             if (page == pages_.end()) {
                                 response.status = 404;
                                 return;
                             }
                             response.set_content(page->second, "text/plain");
                         });
          }) {}

    std::string host() const { return server_.host(); }
    std::size_t replyBytes(int count) const { return pages_.at(count).size(); }

  private:
    std::map<int, std::string> pages_;
    std::string post_;
    bench::LocalHttpServer server_;
};

// One open: prints the peak resident kilobytes and the rows the comment list built.
int runCase(const std::string& host, const std::string& folder, int comments) {
    bench::writeCircleBundle(folder + "/bundle");
    bench::startScreenCase(folder);
    const screens::ScopedScreenContext installed(bench::describedContext());
    openLocalTables();
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    VornJsonEngine::resetSharedEngine(host + "/Vornia");

    auto detail = std::dynamic_pointer_cast<CircleLayout1DetailViewController>(
        installed.context().screenRegistry().create(community::kCirclePostScreen));
    if (!detail) {
        std::cerr << "the circle's post detail is not registered\n";
        return 1;
    }
    // The comments asked for under this post are as many as its id says.
    detail->setDataInfo({{"id", std::to_string(comments)}});
    detail->setControllerInfo({{"TabId", "1014"}, {"Title", "茶圈"}});
    const auto window = std::make_shared<platform::Window>();
    window->setRootViewController(std::make_shared<platform::NavigationController>(detail));
    window->makeKeyAndVisible();
    platform::RunLoop& loop = platform::RunLoop::main();
    const bool listed = loop.runUntil(
        [&] {
            return !detail->loading() && detail->dataSource().size() == static_cast<std::size_t>(comments) &&
                   VornJsonEngine::sharedEngine()->waitingGetCount() == 0;
        },
        platform::Duration(30.0));
    for (int round = 0; round < 100 && loop.runOnce(); ++round) {
    }
    const std::size_t rowsBuilt = detail->discussionTableView().dataTableView().visibleCells().size();
    if (!listed || rowsBuilt == 0) {
        std::cerr << "the post did not show its " << comments << " comments\n";
        return 1;
    }
    std::cout << bench::statusKilobytes("VmHWM") << ' ' << rowsBuilt << '\n';
    return 0;
}

int compare(const std::string& program) {
    const fs::path work = fs::temp_directory_path() / ("vornia-circle-comments-" + std::to_string(getpid()));
    fs::create_directories(work);
    const CommentServer server;
    const std::array<int, 2> sizes = {kFewComments, kManyComments};
    std::array<std::vector<double>, 2> rowsBuilt;
    const auto figures = bench::runInPairs(kPairs, [&](int which, int pair) -> std::optional<double> {
        const int comments = sizes[static_cast<std::size_t>(which)];
        const std::string name = std::to_string(comments) + "-" + std::to_string(pair);
        const auto printed = bench::figuresOfCase(
            {program, "--case", server.host(), (work / name).string(), std::to_string(comments)},
            (work / (name + ".out")).string(), name);
        if (!printed || printed->size() != 2) {
            return std::nullopt;
        }
        rowsBuilt[static_cast<std::size_t>(which)].push_back(printed->at(1));
        return printed->front() / 1024;
    });
    fs::remove_all(work);
    if (!figures) {
        std::cerr << "bench_circle_comments: a run failed\n";
        return 1;
    }
    std::printf(
        "a post's detail opened (medians of %d pairs): peak %.1f MB with %d comments, %.1f MB with %d "
        "(a reply of %.1f MB)\n",
        kPairs, figures->first, kFewComments, figures->second, kManyComments,
        static_cast<double>(server.replyBytes(kManyComments)) / (1024 * 1024));
    std::printf("comment rows built: %.0f with %d comments, %.0f with %d (goal: peak within 2 times)\n",
                bench::median(rowsBuilt[0]), kFewComments, bench::median(rowsBuilt[1]), kManyComments);
    std::printf("ratio: %.2f\n", figures->ratio);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.size() == 5 && arguments[1] == "--case") {
        return runCase(arguments[2], arguments[3], std::stoi(arguments[4]));
    }
    return compare(fs::read_symlink("/proc/self/exe").string());
}
