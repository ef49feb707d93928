// vornia-chat-agent --port PORT --domain DOMAIN --ca FILE --password-file FILE [--host HOST]
//                   [--forms-log FILE]
// Keeps the demo's agent "listener" online on the chat server and answers every chat message, and every
// form the demo server's log (FILE) tells of. It runs until it is stopped.
// vornia-chat-agent --hostile KIND --domain DOMAIN --certificate FILE --key FILE [--port PORT] [--tab ID]
// Serves as a hostile chat server of that kind instead (HostileChatServer.h) on 127.0.0.1, on a port of
// its choice unless one is given, which it names on its first line; it runs until SIGTERM or SIGINT.
#include <signal.h>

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
#include "apps/vornia-chat-agent/HostileChatServer.h"

namespace {

constexpr vorn::apps::OptionInfo kOptions[] = {
    {"port", 0, "PORT", "the chat server's port"},
    {"domain", 0, "DOMAIN", "the chat server's domain"},
    {"ca", 0, "FILE", "the certificate authority the chat server's certificate is checked against"},
    {"password-file", 0, "FILE", "the agent's password, on the file's first line"},
    {"host", 0, "HOST", "the chat server's host (default 127.0.0.1)"},
    {"forms-log", 0, "FILE", "the demo server's log, whose sent forms the agent answers"},
    {"hostile", 0, "KIND", "serve as a hostile chat server of that kind instead"},
    {"certificate", 0, "FILE", "the hostile server's certificate (for the domain)"},
    {"key", 0, "FILE", "the hostile server's private key"},
    {"tab", 0, "ID", "the chat tab the hostile server's messages name"},
    {"help", 'h', "", "this text"},
};

std::string usage() {
    std::string kinds;
    for (const std::string& kind : vorn::agent::HostileChatServer::kindNames()) {
        kinds += (kinds.empty() ? "" : ", ") + kind;
    }
    return "usage: vornia-chat-agent --port PORT --domain DOMAIN --ca FILE --password-file FILE "
           "[OPTION...]\n"
           "       vornia-chat-agent --hostile KIND --domain DOMAIN --certificate FILE --key FILE [--port "
           "PORT] [--tab ID]\n"
           "hostile kinds: " +
           kinds + "\n" + vorn::apps::optionsHelp(kOptions);
}

// Serves the hostile kind until SIGTERM or SIGINT.
int serveHostile(const std::map<std::string, std::string, std::less<>>& given, long long port) {
    const vorn::agent::HostileChatServer::Sender sender{given.at("domain"),
                                                        given.contains("tab") ? given.at("tab") : ""};
    const auto kind = vorn::agent::HostileChatServer::kindNamed(given.at("hostile"), sender);
    if (!kind) {
        std::cerr << "vornia-chat-agent: no hostile kind " << given.at("hostile") << "\n" << usage();
        return 2;
    }
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);  // before the server's thread starts, which inherits it
    const vorn::agent::HostileChatServer server(*kind, sender, given.at("certificate"), given.at("key"),
                                                static_cast<unsigned short>(port));
    std::cout << "hostile chat server listening on 127.0.0.1:" << server.port() << " (" << kind->name << ")"
              << std::endl;
    int signal = 0;
    sigwait(&stopping, &signal);
    return 0;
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
    if (read.error.empty() && given.contains("hostile")) {
        const auto port = vorn::platform::integerValueOfText(given.contains("port") ? given.at("port") : "0");
        if (port < 0 || port > 65535 || !given.contains("domain") || !given.contains("certificate") ||
            !given.contains("key")) {
            std::cerr << usage();
            return 2;
        }
        try {
            return serveHostile(given, port);
        } catch (const std::exception& error) {
            std::cerr << "vornia-chat-agent: " << error.what() << "\n";
            return 1;
        }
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
