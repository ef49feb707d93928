// vornia-chat-agent --port PORT --domain DOMAIN --ca FILE --password-file FILE [--host HOST]
//                   [--forms-log FILE]
// Keeps the demo's agent "listener" online on the chat server and answers every chat message, and every
// form the demo server's log (FILE) tells of. It runs until it is stopped.
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-chat-agent/ChatAgent.h"
#include "apps/vornia-chat-agent/FormLogFeed.h"

namespace {

constexpr const char* kUsage =
    "usage: vornia-chat-agent --port PORT --domain DOMAIN --ca FILE --password-file FILE [--host HOST]\n"
    "                         [--forms-log FILE]\n";

std::map<std::string, std::string> options(int argc, char** argv) {
    std::map<std::string, std::string> found{{"--host", "127.0.0.1"}};
    for (int index = 1; index + 1 < argc; index += 2) {
        found[argv[index]] = argv[index + 1];
    }
    return found;
}

// The password is read from a file, never from the command line, where other users could see it.
std::string firstLineOf(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const auto given = options(argc, argv);
    const auto port = vorn::platform::integerValueOfText(given.count("--port") ? given.at("--port") : "");
    if (port <= 0 || port > 65535 || !given.count("--domain") || !given.count("--ca") ||
        !given.count("--password-file")) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string password = firstLineOf(given.at("--password-file"));
    if (password.empty()) {
        std::cerr << "vornia-chat-agent: the password file is empty or unreadable\n";
        return 2;
    }
    vorn::agent::ChatAgent agent({.host = given.at("--host"),
                                  .port = static_cast<unsigned short>(port),
                                  .domain = given.at("--domain"),
                                  .caFile = given.at("--ca")},
                                 password, [](const std::string& line) { std::cout << line << std::endl; });
    if (!agent.start()) {
        return 1;
    }
    std::unique_ptr<vorn::agent::FormLogFeed> forms;
    if (given.count("--forms-log")) {
        forms = std::make_unique<vorn::agent::FormLogFeed>(
            given.at("--forms-log"), [&agent](const vorn::platform::Dictionary& form) {
                agent.answerForm(vorn::platform::stringForKey(form, "token"),
                                 vorn::platform::stringForKey(form, "customizeTabId"),
                                 vorn::platform::stringForKey(form, "id"),
                                 vorn::agent::ChatAgent::kFormAnswer);
            });
    }
    vorn::platform::RunLoop::main().run();
    return 0;
}
