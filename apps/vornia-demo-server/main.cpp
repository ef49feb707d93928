// vornia-demo-server: serves a project's ".action" replies on 127.0.0.1 until SIGINT, SIGTERM or SIGHUP.
// Its first line is "listening on 127.0.0.1:<port>"; one line per request follows.
#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/vornia-demo-server/CommandLine.h"
#include "apps/vornia-demo-server/ServerRun.h"

namespace {

// Buffers from this size up (request bodies, their copies and parts) are mapped apart and unmapped when
// freed. By default the allocator raises this threshold to the largest buffer freed, and each worker's
// arena then keeps twice that when its bodies are gone: a wave of uploads left every arena holding
// megabytes for good.
constexpr int kMappedApartFrom = 1024 * 1024;

}  // namespace

int main(int argc, char** argv) {
    if (mallopt(M_MMAP_THRESHOLD, kMappedApartFrom) == 0) {
        std::cerr << "vornia-demo-server: large buffers stay with the allocator's own threshold\n";
    }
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
