#include "apps/vornia/Runtime/CommandLine.h"

#include <cstdlib>
#include <map>

#include "Platform/Foundation/Strings.h"

namespace vorn::runtime {
namespace {

bool isValidServer(const std::string& server) {
    // HOST or HOST:PORT, with no scheme and no path: it becomes part of every request address.
    return platform::regexMatches(server, "^[A-Za-z0-9.-]+(:[0-9]{1,5})?$");
}

}  // namespace

std::string usage() {
    return "usage: vornia run [--app DIR] [--data DIR] [--server HOST[:PORT]] [--script FILE]\n"
           "  --app DIR       the application bundle (default: the demo project)\n"
           "  --data DIR      where documents, caches and settings are kept (default: a per-user folder)\n"
           "  --server HOST   the application server, replacing the project description's\n"
           "  --script FILE   console commands to run instead of reading the terminal\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& defaultApp,
                                   const std::string& defaultData) {
    ParsedCommandLine parsed;
    if (arguments.empty() || arguments[0] == "help" || arguments[0] == "--help" || arguments[0] == "-h") {
        parsed.message = usage();
        parsed.ok = !arguments.empty();
        return parsed;
    }
    if (arguments[0] != "run") {
        parsed.message = "vornia: unknown command \"" + arguments[0] + "\"\n" + usage();
        return parsed;
    }
    RunOptions options{defaultApp, defaultData, std::nullopt, std::nullopt};
    const std::map<std::string, std::string*> folders = {{"--app", &options.appFolder},
                                                         {"--data", &options.dataFolder}};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size() || platform::startsWith(arguments[i + 1], "--")) {
            parsed.message = "vornia: " + option + " needs a value\n" + usage();
            return parsed;
        }
        const std::string& value = arguments[++i];
        if (const auto folder = folders.find(option); folder != folders.end()) {
            *folder->second = value;
        } else if (option == "--server") {
            if (!isValidServer(value)) {
                parsed.message = "vornia: --server takes HOST or HOST:PORT, not \"" + value + "\"\n";
                return parsed;
            }
            options.server = value;
        } else if (option == "--script") {
            options.script = value;
        } else {
            parsed.message = "vornia: unknown option \"" + option + "\"\n" + usage();
            return parsed;
        }
    }
    parsed.run = options;
    parsed.ok = true;
    return parsed;
}

std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/vornia";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/vornia";
}

}  // namespace vorn::runtime
