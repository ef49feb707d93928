// vornia-chat-agent --port PORT --domain DOMAIN --ca FILE --password-file FILE [--host HOST]
//                   [--forms-log FILE]
// Keeps the demo's agent "listener" online on the chat server and answers every chat message, and every
// form the demo server's log (FILE) tells of. It runs until it is stopped.
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "apps/CommandLineOptions/CommandLineOptions.h"
#include "apps/vornia-chat-agent/ChatAgent.h"
#include "apps/vornia-chat-agent/FormLogFeed.h"

namespace {

constexpr vorn::apps::OptionInfo kOptions[] = {
    {"port", 0, "PORT", "the chat server's port"},
    {"domain", 0, "DOMAIN", "the chat server's domain"},
    {"ca", 0, "FILE", "the certificate authority the chat server's certificate is checked against"},
    {"password-file", 0, "FILE", "the agent's password, on the file's first line"},
    {"host", 0, "HOST", "the chat server's host (default 127.0.0.1)"},
    {"forms-log", 0, "FILE", "the demo server's log, whose sent forms the agent answers"},
    {"help", 'h', "", "this text"},
};

std::string usage() {
    return "usage: vornia-chat-agent --port PORT --domain DOMAIN --ca FILE --password-file FILE "
           "[OPTION...]\n" +
           vorn::apps::optionsHelp(kOptions);
}

// The options given, by name; the host defaults to this machine.
std::map<std::string, std::string, std::less<>> options(const vorn::apps::ReadOptions& read) {
    std::map<std::string, std::string, std::less<>> found{{"host", "127.0.0.1"}};
    for (const vorn::apps::GivenOption& option : read.options) {
        found[std::string(option.name)] = option.value;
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
    const auto read = vorn::apps::readOptions(std::vector<std::string>(argv + 1, argv + argc), kOptions);
    const auto given = options(read);
    if (read.error.empty() && given.contains("help")) {
        std::cout << usage();
        return 0;
    }
    const auto port = vorn::platform::integerValueOfText(given.contains("port") ? given.at("port") : "");
    if (!read.error.empty() || port <= 0 || port > 65535 || !given.contains("domain") ||
        !given.contains("ca") || !given.contains("password-file")) {
        std::cerr << (read.error.empty() ? "" : "vornia-chat-agent: " + read.error + "\n") << usage();
        return 2;
    }
    const std::string password = firstLineOf(given.at("password-file"));
    if (password.empty()) {
        std::cerr << "vornia-chat-agent: the password file is empty or unreadable\n";
        return 2;
    }
    vorn::agent::ChatAgent agent({.host = given.at("host"),
                                  .port = static_cast<unsigned short>(port),
                                  .domain = given.at("domain"),
                                  .caFile = given.at("ca")},
                                 password, [](const std::string& line) { std::cout << line << std::endl; });
    if (!agent.start()) {
        return 1;
    }
    std::unique_ptr<vorn::agent::FormLogFeed> forms;
    if (given.contains("forms-log")) {
        forms = std::make_unique<vorn::agent::FormLogFeed>(
            given.at("forms-log"), [&agent](const vorn::platform::Dictionary& form) {
                agent.answerForm(vorn::platform::stringForKey(form, "token"),
                                 vorn::platform::stringForKey(form, "customizeTabId"),
                                 vorn::platform::stringForKey(form, "id"),
                                 vorn::agent::ChatAgent::kFormAnswer);
            });
    }
    vorn::platform::RunLoop::main().run();
    return 0;
}
