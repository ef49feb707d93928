/*
 * Turns the program's arguments into server options, or into one error text when they cannot be
 * used. The shared reader first splits the arguments against the option table; an error it reports
 * ends the loop before any value is looked at. Otherwise the values are taken in order, later ones
 * replacing earlier ones, and the first bad one sets the error and leaves the options partly
 * filled.
 */
#include "apps/vornia-demo-server/CommandLine.h"

#include <charconv>

#include "apps/CommandLineOptions/CommandLineOptions.h"

namespace vorn::demo {
namespace {

constexpr apps::OptionInfo kOptions[] = {
    {"port", 0, "N", "port on 127.0.0.1 (default 8600; 0 picks a free one)"},
    {"fixtures", 0, "DIR", "the replies to serve (default: the demo project's)"},
    {"uploads", 0, "DIR", "where uploaded pictures are kept (default: a new temporary folder)"},
    {"mutate", 0, "KIND[:SEED]", "damage every reply one way, for hostile-server runs"},
    {"help", 'h', "", "this text"},
};

bool readPort(const std::string& text, int& port) {
    int value = -1;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "80x" parses as 80 but stops at the x. A refusal
    // leaves `port` as it was.
    if (problem != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
        return false;
    }
    port = value;
    return true;
}

// "KIND" or "KIND:SEED".
bool readMutation(const std::string& text, std::optional<ReplyMutation>& mutation) {
    const auto colon = text.find(':');
    // Without a colon, `colon` is npos and substr takes the whole text as the kind.
    const auto kind = mutationKindNamed(std::string_view(text).substr(0, colon));
    if (!kind) {
        return false;
    }
    // The seed is 1 unless one follows the colon: "KIND" gives 1 and "KIND:7" gives 7, while
    // "KIND:" is refused because no digits follow.
    ReplyMutation chosen{*kind, 1};
    if (colon != std::string::npos) {
        const auto digits = std::string_view(text).substr(colon + 1);
        const auto [end, problem] =
            std::from_chars(digits.data(), digits.data() + digits.size(), chosen.seed);
        if (problem != std::errc() || end != digits.data() + digits.size()) {
            return false;
        }
    }
    mutation = chosen;
    return true;
}

}  // namespace

std::string defaultFixturesFolder() {
    return VORN_DEMO_FIXTURES_DIR;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.options.fixturesFolder = defaultFixturesFolder();
    const apps::ReadOptions read = apps::readOptions(arguments, kOptions);
    line.error = read.error;
    for (const apps::GivenOption& option : read.options) {
        // Tested before each option, so it catches both the reader's error and one set by the
        // option before.
        if (!line.error.empty()) {
            break;
        }
        const std::string& value = option.value;
        if (option.name == "help") {
            line.showHelp = true;
        } else if (option.name == "port" && !readPort(value, line.options.port)) {
            line.error = "--port takes a number from 0 to 65535, not " + value;
        } else if (option.name == "fixtures") {
            line.options.fixturesFolder = value;
        } else if (option.name == "uploads") {
            line.options.uploadsFolder = value;
        } else if (option.name == "mutate" && !readMutation(value, line.options.mutation)) {
            line.error = "--mutate takes KIND or KIND:SEED, KIND one of " + std::string(mutationKindNames());
        }
    }
    return line;
}

std::string usageText() {
    return "usage: vornia-demo-server [OPTION...]\n" + apps::optionsHelp(kOptions) + "KIND is one of " +
           std::string(mutationKindNames()) + "\n";
}

}  // namespace vorn::demo
