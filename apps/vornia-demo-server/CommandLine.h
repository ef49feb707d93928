// The demo server's command line: --port N, --fixtures DIR, --uploads DIR, --mutate KIND[:SEED], --help.
#pragma once

#include <string>
#include <vector>

#include "apps/vornia-demo-server/DemoServer.h"

namespace vorn::demo {

struct CommandLine {
    DemoServerOptions options;  // uploadsFolder stays empty unless given: the program makes a temporary one
    bool showHelp = false;
    std::string error;  // set when the arguments cannot be used
};

// The demo project's replies in the source tree.
std::string defaultFixturesFolder();

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace vorn::demo
