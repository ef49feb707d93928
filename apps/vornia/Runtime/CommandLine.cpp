/*
 * Turns the program's arguments into either the options for a run or a message to show. The
 * command word is checked first, then the rest is read against the option table, and only then are
 * single values checked; the first problem ends the parsing with its message. The same table
 * produces the help text. The default data folder is worked out separately from the environment
 * and handed in by the caller.
 */
#include "apps/vornia/Runtime/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "Platform/Foundation/Strings.h"
#include "apps/CommandLineOptions/CommandLineOptions.h"

namespace vorn::runtime {
namespace {

// Both the option reader and the help text use this table. A new entry also needs a branch in
// parseCommandLine, where a name without one is passed over silently.
constexpr apps::OptionInfo kRunOptions[] = {
    {"app", 0, "DIR", "the application bundle (default: the demo project)"},
    {"data", 0, "DIR", "where documents, caches and settings are kept (default: a per-user folder)"},
    {"server", 0, "HOST[:PORT]", "the application server, replacing the project description's"},
    {"script", 0, "FILE", "console commands to run instead of reading the terminal"},
    {"push-token", 0, "HEX",
     "the device token issued at push registration (else the console's `token` gives one)"},
    {"verbose", 'v', "",
     "the log on the error stream at a terminal too (else it goes to vornia.log in the data folder)"},
    {"help", 'h', "", "this text"},
};

bool isHostCharacter(char c) {
    // The cast is needed because the character functions are undefined for negative values, which
    // a plain char can hold for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// HOST or HOST:PORT (letters, digits, dots and dashes; a port of one to five digits), with no scheme and
// no path: it becomes part of every request address. Checked by hand: the regular-expression engine's
// first use costs more than the rest of the command line.
bool isValidServer(std::string_view server) {
    // Only the first colon splits. "localhost:8080" gives "localhost" and "8080", while "a:1:2"
    // leaves "1:2" as the port and fails on its colon. Without a colon, substr takes the whole
    // text as the host.
    const std::size_t colon = server.find(':');
    const std::string_view host = server.substr(0, colon);
    if (host.empty() || !std::ranges::all_of(host, isHostCharacter)) {
        return false;
    }
    if (colon == std::string_view::npos) {
        return true;
    }
    const std::string_view port = server.substr(colon + 1);
    return !port.empty() && port.size() <= 5 && std::ranges::all_of(port, isDigit);
}

}  // namespace

// None means the length fits. Otherwise the result is a bare phrase, to which the caller adds its
// own prefix. The size counts decoded bytes, hence the doubling for digits.
std::optional<std::string> deviceTokenRefusal(std::string_view bytes) {
    if (bytes.size() == kDeviceTokenBytes) {
        return std::nullopt;
    }
    return "a device token is " + std::to_string(kDeviceTokenBytes) + " bytes (" +
           std::to_string(2 * kDeviceTokenBytes) + " hexadecimal digits), not " +
           std::to_string(bytes.size());
}

// "a1b2" gives the two bytes 0xa1 0xb2; blanks and "<" ">" are allowed, as the platform prints tokens.
std::optional<std::string> bytesFromHex(std::string_view hex) {
    std::string digits;
    for (const char c : hex) {
        if (c != ' ' && c != '<' && c != '>') {
            digits += c;
        }
    }
    // Counted after the blanks and brackets are gone, so "<>" is refused as empty and "a1b" for
    // its unpaired digit.
    if (digits.empty() || digits.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        const auto [stop, error] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        // Both tests are needed: "g1" sets the error, but "1g" reads as 1 without one and shows
        // only in `stop` falling short of the pair's end.
        if (error != std::errc() || stop != digits.data() + i + 2) {
            return std::nullopt;
        }
        // Two digits give at most 255, so the value fits one byte. The result may contain zero
        // bytes and has to be used with its size, not as a C string.
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string usage() {
    return "usage: vornia run [OPTION...]\n"
           "       vornia help\n" +
           apps::optionsHelp(kRunOptions);
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& defaultApp,
                                   const std::string& defaultData) {
    ParsedCommandLine parsed;
    if (arguments.empty() || arguments[0] == "help" || arguments[0] == "--help" || arguments[0] == "-h") {
        parsed.message = usage();
        // Giving no arguments prints the same text as asking for help, but does not count as
        // success.
        parsed.ok = !arguments.empty();
        return parsed;
    }
    if (arguments[0] != "run") {
        parsed.message = "vornia: unknown command \"" + arguments[0] + "\"\n" + usage();
        return parsed;
    }
    const apps::ReadOptions read =
        apps::readOptions(std::vector<std::string>(arguments.begin() + 1, arguments.end()), kRunOptions);
    // Checked before `--help` is looked for, so a reading error wins over a help request on the
    // same line.
    if (!read.error.empty()) {
        parsed.message = "vornia: " + read.error + "\n" + usage();
        return parsed;
    }
    // Searched for before any value is checked, so help is shown even beside a `--server` value
    // that would be refused.
    if (std::ranges::any_of(read.options,
                            [](const apps::GivenOption& option) { return option.name == "help"; })) {
        parsed.message = usage();
        parsed.ok = true;
        return parsed;
    }
    // The values are matched to the fields by position, so reordering RunOptions means changing
    // this line too. In the loop below, a later option of the same name overwrites an earlier one.
    RunOptions options{defaultApp, defaultData, std::nullopt, std::nullopt, std::nullopt};
    for (const apps::GivenOption& option : read.options) {
        const std::string& value = option.value;
        if (option.name == "verbose") {
            options.verbose = true;
        } else if (option.name == "app") {
            options.appFolder = value;
        } else if (option.name == "data") {
            options.dataFolder = value;
        } else if (option.name == "server") {
            if (!isValidServer(value)) {
                parsed.message = "vornia: --server takes HOST or HOST:PORT, not \"" + value + "\"\n";
                return parsed;
            }
            options.server = value;
        } else if (option.name == "script") {
            options.script = value;
        } else if (option.name == "push-token") {
            options.pushToken = bytesFromHex(value);
            // Digits are checked before length, each with its own message: "xyz" stops here, while
            // "a1b2" decodes to two bytes and goes on to the length check, which needs a value to
            // look at.
            if (!options.pushToken) {
                parsed.message = "vornia: --push-token takes hexadecimal digits, not \"" + value + "\"\n";
                return parsed;
            }
            if (const auto refusal = deviceTokenRefusal(*options.pushToken)) {
                parsed.message = "vornia: --push-token takes a device token: " + *refusal + "\n";
                return parsed;
            }
        }
    }
    // Reached only when every value has passed, so no early return hands back half-filled options.
    parsed.run = options;
    parsed.ok = true;
    return parsed;
}

std::string defaultDataFolder() {
    // A variable that is set but empty counts as unset, here and for HOME. With neither, the
    // folder is "/tmp/.local/share/vornia". Only the path is formed; nothing is created.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/vornia";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/vornia";
}

}  // namespace vorn::runtime
