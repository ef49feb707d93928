// Opens the chat screen on a conversation of 100 stored messages and on one of 10,000, from the screen's
// creation to its window of messages laid out, scrolled to the newest and the photos in sight shown; then
// closes it and opens it again, timed the same way. The conversation is what a long-used chat holds:
// mostly short texts, a photo of the device's own every tenth message (a picked photo of 1600 × 1200),
// a photo of the business's every tenth message in between (1600 × 1200, served by a server of the
// run's own at an address of its own, kept by the first open) and, among the newest, one text of 60,000
// characters. Each run is a process of its own (this program again, with "--case"), on a data folder made
// for it; the two sizes run in pairs, one right after the other (which goes first alternates), and the
// ratios are the medians of the pairs' ratios of the main thread's CPU time on 10,000 messages to that
// on 100, of the first open and of the reopen; the ratio printed last is the weaker of the two. CPU time,
// since most of an open's time on the clock is the screen's animated scroll to the newest message, the
// same at any size. The photos are decoded on the background queue: their CPU time is not the main
// thread's, their wait is in the time on the clock.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/Online_ChatLayout1ViewController.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/GraphicsContext.h"
#include "bench/CaseRuns.h"
#include "bench/ChildProcess.h"
#include "bench/LocalHttpServer.h"
#include "bench/ScreenCase.h"

namespace {

using namespace vorn;
using bench::SteadyClock;

constexpr int kPairs = 5;
constexpr int kFewMessages = 100;
constexpr int kManyMessages = 10'000;
constexpr const char* kTabId = "1004";
constexpr const char* kAccount = "device-account";
constexpr int kPhotoEvery = 10;
constexpr int kPeerPhotoAt = 5;       // the business's photos: the fifth message of every ten
constexpr int kLongTextFromEnd = 30;  // the long text is this many messages before the newest

std::string photoBytes() {
    platform::GraphicsContext context({1600, 1200}, true, 1);
    context.fill({0, 0, 1600, 1200}, platform::Color::gray());
    context.fill({200, 200, 800, 600}, platform::Color::white());
    return context.makeImage()->jpegData(0.8);
}

// Serves the photo at every address under /pictures/.
class PhotoServer {
  public:
    explicit PhotoServer(std::string photo)
        : photo_(std::move(photo)), server_([this](httplib::Server& server) {
              server.Get(R"(/pictures/.*)", [this](const httplib::Request&, httplib::Response& response) {
                  response.set_content(photo_, "image/jpeg");
              });
          }) {}
    std::string address(int message) const {
        return "http://" + server_.host() + "/pictures/p" + std::to_string(message) + ".jpg";
    }

  private:
    std::string photo_;
    bench::LocalHttpServer server_;
};

void storeConversation(int messages, const std::string& photo, const PhotoServer& server) {
    chat::XMPPMessageService& store = chat::XMPPMessageService::sharedService();
    for (int i = 0; i < messages; ++i) {
        const bool own = i % 2 == 0;
        const bool isPhoto = i % kPhotoEvery == 0;
        const bool isPeerPhoto = i % kPhotoEvery == kPeerPhotoAt;
        const std::string body = i == messages - kLongTextFromEnd
                                     ? std::string(60'000, 'w')
                                     : "第" + std::to_string(i) + "条消息，今天的茶不错。";
        platform::Dictionary record = {{"from", own ? kAccount : "listener"},
                                       {"to", own ? "listener" : kAccount},
                                       {"type", "chat"},
                                       {"body", isPhoto ? std::string() : body},
                                       {"senddate", "2026-12-14 09:30:00"},
                                       {"customizetabid", kTabId},
                                       {"send", true},
                                       {"messagetype", (isPhoto && own) || isPeerPhoto ? 1 : 0}};
        if (isPhoto && own) {
            record["saveurl"] = photo;
        }
        if (isPeerPhoto) {
            record["body"] = "";
            record["attachment"] = server.address(i);
        }
        if (!store.saveMessage(record)) {
            std::cerr << "message " << i << " was not stored\n";
            std::exit(1);
        }
    }
}

// Turns the main loop until `done` holds, then runs what is ready (the layout that follows a reload).
bool runUntil(const std::function<bool()>& done) {
    platform::RunLoop& loop = platform::RunLoop::main();
    const bool reached = loop.runUntil(done, platform::Duration(60.0));
    for (int round = 0; round < 100 && loop.runOnce(); ++round) {
    }
    return reached;
}

struct OpenFigures {
    double wall = 0;  // milliseconds on the clock
    double cpu = 0;   // the main thread's CPU milliseconds
};

// Opens the chat screen in a window of its own and answers how long it took until it showed its newest
// messages with the photos in sight, or none.
std::optional<OpenFigures> openChat(int messages) {
    const auto opening = SteadyClock::now();
    const double cpuAtOpening = bench::threadCpuMilliseconds();
    const bench::ShownChatScreen shown = bench::showChatScreen(kTabId);
    const auto& screen = shown.screen;
    platform::TableView& table = screen->dataTableView().dataTableView();
    const auto scrolledToEnd = [&] {
        return !table.visibleCells().empty() &&
               table.contentOffset().y + table.bounds().height() >= table.contentSize().height - 1;
    };
    const auto photosShown = [&] {
        for (const auto& cell : table.visibleCells()) {
            auto* bubble = dynamic_cast<chat::Online_ChatLayout1Cell*>(cell.get());
            if (bubble != nullptr && bubble->messageType() == 1 && !bubble->thumbnailImageView().image()) {
                return false;
            }
        }
        return true;
    };
    const auto window = static_cast<std::size_t>(std::min(messages, 200));
    if (!runUntil(
            [&] { return screen->dataSource().size() >= window && scrolledToEnd() && photosShown(); })) {
        return std::nullopt;
    }
    const OpenFigures figures{bench::millisecondsSince(opening),
                              bench::threadCpuMilliseconds() - cpuAtOpening};
    shown.window->setRootViewController(nullptr);
    return figures;
}

// One run in this process: prints the milliseconds of the first open and of the reopen.
int runCase(const std::string& folder, int messages) {
    bench::startChatScreenCase(folder);
    const screens::ScopedScreenContext installed(bench::offlineContext());
    openLocalTables();
    VornImageEngine::resetSharedEngine()->useCache();
    chat::XMPPMessageService::initService();
    VornLocalManager::sharedManager().checkImageCaches();
    VornLocalManager::sharedManager().saveData(kAccount, chat::kDeviceTokenUUIDKey);
    const std::string photo = photoBytes();
    const PhotoServer server(photo);
    platform::FileManager::defaultManager().writeAtomically(folder + "/photo.jpg", photo);
    storeConversation(messages, folder + "/photo.jpg", server);

    const auto first = openChat(messages);
    const auto again = first ? openChat(messages) : std::nullopt;
    if (!again) {
        std::cerr << "the chat did not show its newest messages with their photos\n";
        return 1;
    }
    std::cout << first->wall << ' ' << first->cpu << ' ' << again->wall << ' ' << again->cpu << '\n';
    return 0;
}

int compare(const std::string& program) {
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("vornia-chat-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    // Each run's four figures (first open on the clock and in CPU, the reopen likewise), by size and pair.
    std::map<std::pair<int, int>, std::vector<double>> printed;
    const auto run = [&](int which, int pair) -> std::optional<double> {
        const int size = which == 0 ? kFewMessages : kManyMessages;
        const std::string name = std::to_string(size) + "-" + std::to_string(pair);
        const auto figures =
            bench::figuresOfCase({program, "--case", (work / name).string(), std::to_string(size)},
                                 (work / (name + ".out")).string(), name);
        if (!figures || figures->size() != 4) {
            return std::nullopt;
        }
        printed[{which, pair}] = *figures;
        return figures->front();
    };
    const auto wall = bench::runInPairs(kPairs, run);
    fs::remove_all(work);
    if (!wall) {
        std::cerr << "bench_chat_open: a run failed\n";
        return 1;
    }
    // The same pairs' other figures.
    const auto figure = [&](std::size_t index) {
        return *bench::runInPairs(kPairs, [&](int which, int pair) -> std::optional<double> {
            return printed.at({which, pair}).at(index);
        });
    };
    const bench::PairedFigures firstCpu = figure(1);
    const bench::PairedFigures againWall = figure(2);
    const bench::PairedFigures againCpu = figure(3);
    std::printf("chat screen (medians of %d pairs)        on %d messages   on %d   ratio\n", kPairs,
                kFewMessages, kManyMessages);
    std::printf("first open, ms on the clock           %15.2f   %9.2f   %5.2f\n", wall->first, wall->second,
                wall->ratio);
    std::printf("first open, main-thread CPU ms        %15.2f   %9.2f   %5.2f\n", firstCpu.first,
                firstCpu.second, firstCpu.ratio);
    std::printf("reopen, ms on the clock               %15.2f   %9.2f   %5.2f\n", againWall.first,
                againWall.second, againWall.ratio);
    std::printf("reopen, main-thread CPU ms            %15.2f   %9.2f   %5.2f (goal: 1.2)\n", againCpu.first,
                againCpu.second, againCpu.ratio);
    std::printf("ratio: %.2f\n", std::max(firstCpu.ratio, againCpu.ratio));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.size() == 4 && arguments[1] == "--case") {
        return runCase(arguments[2], std::stoi(arguments[3]));
    }
    return compare(std::filesystem::read_symlink("/proc/self/exe").string());
}
