#include "apps/vornia-demo-server/CommandLine.h"

#include <charconv>

namespace vorn::demo {
namespace {

bool readPort(const std::string& text, int& port) {
    int value = -1;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
        return false;
    }
    port = value;
    return true;
}

// "KIND" or "KIND:SEED".
bool readMutation(const std::string& text, std::optional<ReplyMutation>& mutation) {
    const auto colon = text.find(':');
    const auto kind = mutationKindNamed(std::string_view(text).substr(0, colon));
    if (!kind) {
        return false;
    }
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
    for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
        const auto& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.showHelp = true;
            continue;
        }
        if (argument != "--port" && argument != "--fixtures" && argument != "--uploads" &&
            argument != "--mutate") {
            line.error = "unknown argument " + argument;
            break;
        }
        if (i + 1 == arguments.size()) {
            line.error = argument + " needs a value";
            break;
        }
        const auto& value = arguments[++i];
        if (argument == "--port" && !readPort(value, line.options.port)) {
            line.error = "--port takes a number from 0 to 65535, not " + value;
        } else if (argument == "--fixtures") {
            line.options.fixturesFolder = value;
        } else if (argument == "--uploads") {
            line.options.uploadsFolder = value;
        } else if (argument == "--mutate" && !readMutation(value, line.options.mutation)) {
            line.error = "--mutate takes KIND or KIND:SEED, KIND one of " + std::string(mutationKindNames());
        }
    }
    return line;
}

std::string usageText() {
    return "usage: vornia-demo-server [--port N] [--fixtures DIR] [--uploads DIR] [--mutate KIND[:SEED]]\n"
           "  --port N        port on 127.0.0.1 (default 8600; 0 picks a free one)\n"
           "  --fixtures DIR  the replies to serve (default: the demo project's)\n"
           "  --uploads DIR   where uploaded pictures are kept (default: a new temporary folder)\n"
           "  --mutate KIND[:SEED]  damage every reply one way, for hostile-server runs: " +
           std::string(mutationKindNames()) + "\n";
}

}  // namespace vorn::demo
