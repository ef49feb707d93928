#include "apps/vornia/Runtime/CommandLine.h"

#include <charconv>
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

// "a1b2" gives the two bytes 0xa1 0xb2; blanks and "<" ">" are allowed, as the platform prints tokens.
std::optional<std::string> bytesFromHex(std::string_view hex) {
    std::string digits;
    for (const char c : hex) {
        if (c != ' ' && c != '<' && c != '>') {
            digits += c;
        }
    }
    if (digits.empty() || digits.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        const auto [stop, error] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        if (error != std::errc() || stop != digits.data() + i + 2) {
            return std::nullopt;
        }
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string usage() {
    return "usage: vornia run [--app DIR] [--data DIR] [--server HOST[:PORT]] [--script FILE] [--push-token "
           "HEX] [--verbose]\n"
           "  --app DIR       the application bundle (default: the demo project)\n"
           "  --data DIR      where documents, caches and settings are kept (default: a per-user folder)\n"
           "  --server HOST   the application server, replacing the project description's\n"
           "  --script FILE   console commands to run instead of reading the terminal\n"
           "  --push-token HEX  the device token the system issues when the application registers for\n"
           "                  push notifications (otherwise the console's `token` delivers one)\n"
           "  --verbose, -v   the log on the error stream at a terminal too (otherwise it goes to\n"
           "                  vornia.log in the data folder there; scripts keep it on the error stream)\n";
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
    RunOptions options{defaultApp, defaultData, std::nullopt, std::nullopt, std::nullopt};
    const std::map<std::string, std::string*> folders = {{"--app", &options.appFolder},
                                                         {"--data", &options.dataFolder}};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--verbose" || option == "-v") {
            options.verbose = true;
            continue;
        }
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
        } else if (option == "--push-token") {
            options.pushToken = bytesFromHex(value);
            if (!options.pushToken) {
                parsed.message = "vornia: --push-token takes hexadecimal digits, not \"" + value + "\"\n";
                return parsed;
            }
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
