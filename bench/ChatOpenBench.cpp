// Opens the chat screen on a conversation of 100 stored messages and on one of 10,000, from the screen's
// creation to its window of messages laid out and scrolled to the newest. The conversation is what a
// long-used chat holds: mostly short texts, a photo of the device's own every tenth message (a picked
// photo of 1600 × 1200) and, among the newest, one text of 60,000 characters. Each run is a process of its
// own (this program again, with "--case"), on a data folder made for it; the two sizes run in pairs, one
// right after the other (which goes first alternates), and the ratio is the median of the pairs' ratios
// of the time to open on 10,000 messages to the time on 100.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/Online_ChatLayout1ViewController.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "bench/CaseRuns.h"
#include "bench/ChildProcess.h"
#include "bench/ScreenCase.h"

namespace {

using namespace vorn;
using bench::SteadyClock;

constexpr int kPairs = 9;
constexpr int kFewMessages = 100;
constexpr int kManyMessages = 10'000;
constexpr const char* kTabId = "1004";
constexpr const char* kAccount = "device-account";
constexpr int kPhotoEvery = 10;
constexpr int kLongTextFromEnd = 30;  // the long text is this many messages before the newest

std::string writePhoto(const std::string& path) {
    platform::GraphicsContext context({1600, 1200}, true, 1);
    context.fill({0, 0, 1600, 1200}, platform::Color::gray());
    context.fill({200, 200, 800, 600}, platform::Color::white());
    platform::FileManager::defaultManager().writeAtomically(path, context.makeImage()->jpegData(0.8));
    return path;
}

void storeConversation(int messages, const std::string& photo) {
    chat::XMPPMessageService& store = chat::XMPPMessageService::sharedService();
    for (int i = 0; i < messages; ++i) {
        const bool own = i % 2 == 0;
        const bool isPhoto = i % kPhotoEvery == 0;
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
                                       {"messagetype", isPhoto && own ? 1 : 0}};
        if (isPhoto && own) {
            record["saveurl"] = photo;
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

// One open in this process: prints its milliseconds.
int runCase(const std::string& folder, int messages) {
    bench::writeScreenBundle(
        folder + "/bundle", {{"SEND_STRING", "发送"}, {"CONFIRM_STRING", "确定"}, {"CANCEL_STRING", "取消"}});
    bench::startScreenCase(folder);
    const screens::ScopedScreenContext installed(bench::offlineContext());
    openLocalTables();
    chat::XMPPMessageService::initService();
    VornLocalManager::sharedManager().saveData(kAccount, chat::kDeviceTokenUUIDKey);
    storeConversation(messages, writePhoto(folder + "/photo.jpg"));

    const auto opening = SteadyClock::now();
    auto screen = std::make_shared<chat::Online_ChatLayout1ViewController>();
    screen->setControllerInfo({{"TabId", kTabId}, {"Title", "在线客服"}});
    const auto navigation = std::make_shared<platform::NavigationController>(screen);
    const auto keyWindow = std::make_shared<platform::Window>();
    keyWindow->setRootViewController(navigation);
    keyWindow->makeKeyAndVisible();
    platform::TableView& table = screen->dataTableView().dataTableView();
    const auto scrolledToEnd = [&] {
        return !table.visibleCells().empty() &&
               table.contentOffset().y + table.bounds().height() >= table.contentSize().height - 1;
    };
    const auto window = static_cast<std::size_t>(std::min(messages, 200));
    if (!runUntil([&] { return screen->dataSource().size() >= window && scrolledToEnd(); })) {
        std::cerr << "the chat did not show its newest messages\n";
        return 1;
    }
    std::cout << bench::millisecondsSince(opening) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return vorn::bench::screenSizesMain(
        argc, argv,
        {"bench_chat_open", "chat screen opened", "messages", kFewMessages, kManyMessages, kPairs}, runCase);
}
