// vornia-demo-server: serves a project's ".action" replies on 127.0.0.1 until SIGINT or SIGTERM.
// Its first line is "listening on 127.0.0.1:<port>"; one line per request follows.
#include <csignal>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "apps/vornia-demo-server/CommandLine.h"
#include "apps/vornia-demo-server/DemoServer.h"
#include "apps/vornia-demo-server/PictureStore.h"

namespace {

// Blocks the stop signals in every thread (the server's threads inherit the mask), so that only the
// main thread's sigwait takes them.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void printLine(const std::string& line) {
    std::cout << line << std::endl;
}

int run(vorn::demo::DemoServerOptions options) {
    if (!vorn::platform::FileManager::defaultManager().isDirectory(options.fixturesFolder)) {
        std::cerr << "no fixtures folder " << options.fixturesFolder << "\n";
        return 2;
    }
    if (options.uploadsFolder.empty()) {
        options.uploadsFolder = vorn::demo::createTemporaryFolder("vornia-demo-uploads-");
    } else if (!vorn::platform::FileManager::defaultManager().createDirectory(options.uploadsFolder)) {
        std::cerr << "cannot create the uploads folder " << options.uploadsFolder << "\n";
        return 2;
    }
    const auto signals = blockStopSignals();
    vorn::demo::DemoServer server(options, printLine);
    server.start();
    printLine("listening on " + std::string(vorn::demo::kListenHost) + ":" + std::to_string(server.port()));
    printLine("fixtures " + options.fixturesFolder + ", uploads " + options.uploadsFolder);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = vorn::demo::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.showHelp) {
        std::cout << vorn::demo::usageText();
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "vornia-demo-server: " << line.error << "\n" << vorn::demo::usageText();
        return 2;
    }
    try {
        return run(line.options);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
}
