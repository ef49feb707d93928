// A chat server's flood: 500 and then 2,000 messages received one after another while the chat screen
// shows the conversation, each message through the store's receiving path (the "DidReceiveXMPPMessage"
// notification: stored, announced, the screen's window of messages read again), then announced once
// more with the message, as the application delegate does. Each run is a process of
// its own on a data folder made for it; it prints the main thread's CPU milliseconds per message. The
// ratio is the median of the pairs' ratios of the cost of a message in the larger flood to that in the
// smaller: near 1 when receiving N messages costs in proportion to N.
#include <iostream>
#include <string>

#include "Classes/Modules/Chat/ChatAccount.h"
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "bench/CaseRuns.h"
#include "bench/ChildProcess.h"
#include "bench/ScreenCase.h"

namespace {

using namespace vorn;

constexpr const char* kTabId = "1004";
constexpr const char* kAccount = "device-account";

void drainRunLoop() {
    platform::RunLoop& loop = platform::RunLoop::main();
    for (int round = 0; round < 100 && loop.runOnce(); ++round) {
    }
}

int floodCase(const std::string& folder, int messages) {
    bench::startChatScreenCase(folder);
    const screens::ScopedScreenContext installed(bench::offlineContext());
    openLocalTables();
    chat::XMPPMessageService::initService();
    chat::XMPPMessageService& store = chat::XMPPMessageService::sharedService();
    store.setCurrentTabID(kTabId);
    VornLocalManager::sharedManager().saveData(kAccount, chat::kDeviceTokenUUIDKey);

    const bench::ShownChatScreen shown = bench::showChatScreen(kTabId);
    drainRunLoop();

    const double cpuAtStart = bench::threadCpuMilliseconds();
    for (int i = 0; i < messages; ++i) {
        const platform::Dictionary record = {{"from", "listener"},
                                             {"to", kAccount},
                                             {"type", "chat"},
                                             {"body", "第" + std::to_string(i) + "条消息"},
                                             {"senddate", "2026-12-14 09:30:00"},
                                             {"customizetabid", kTabId},
                                             {"send", true},
                                             {"messagetype", 0},
                                             {"mT", 0}};
        // As the application delegate hands on a message of a chat module: to the store, then to the screens.
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.post(chat::kDidReceiveXMPPMessage, record);
        center.post(screens::kReceiveOneToOneChatMessage, record);
        platform::RunLoop::main().runOnce();
    }
    drainRunLoop();
    const double perMessage = (bench::threadCpuMilliseconds() - cpuAtStart) / messages;
    if (store.loadNextPageCount(0) < messages) {
        std::cerr << "not every message was stored\n";
        return 1;
    }
    shown.window->setRootViewController(nullptr);
    std::cout << perMessage << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::screenSizesMain(argc, argv,
                                  {.name = "bench_chat_flood",
                                   .opened = "CPU ms per message received",
                                   .items = "messages",
                                   .few = 500,
                                   .many = 2'000,
                                   .pairs = 3},
                                  floodCase);
}
