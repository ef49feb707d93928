// vornia-demo-server: serves a project's ".action" replies on 127.0.0.1 until SIGINT, SIGTERM or SIGHUP.
// Its first line is "listening on 127.0.0.1:<port>"; one line per request follows.
#include <iostream>
#include <string>
#include <vector>

#include "apps/vornia-demo-server/CommandLine.h"
#include "apps/vornia-demo-server/ServerRun.h"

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
        return vorn::demo::serveUntilStopped(line.options,
                                             [](const std::string& text) { std::cout << text << std::endl; });
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
}
