#include "apps/vornia/Runtime/ConsoleCommand.h"

#include "Platform/Foundation/Strings.h"

namespace vorn::runtime {
namespace {

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

std::optional<ConsoleCommand> ConsoleCommand::parse(std::string_view line) {
    const std::string trimmed = platform::trim(line);
    if (trimmed.empty() || trimmed.front() == '#') {
        return std::nullopt;
    }
    ConsoleCommand command;
    const std::size_t blank = trimmed.find(' ');
    command.name = trimmed.substr(0, blank);
    if (blank != std::string::npos) {
        command.rest = platform::trim(trimmed.substr(blank + 1));
        command.arguments = splitWords(command.rest);
    }
    return command;
}

}  // namespace vorn::runtime
