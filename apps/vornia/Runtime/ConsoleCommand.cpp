/*
 * Cuts a trimmed line at its first blank into name and rest, then splits rest into arguments. The
 * arguments lose their double quotes while rest keeps them, so a command that reads rest as one
 * text strips the outer pair with unquoted.
 */
#include "apps/vornia/Runtime/ConsoleCommand.h"

#include <charconv>
#include <cmath>

#include "Platform/Foundation/Strings.h"

namespace vorn::runtime {
namespace {

// A quote only switches blanks between splitting and kept, so a"b c"d is the one word ab cd, and
// an unclosed quote runs to the end.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : text) {
        if (c == '"') {
            // Marks a word even with nothing in it, so "" yields an empty argument.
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

std::optional<double> parseNumber(const std::string& word) {
    return platform::parseFiniteNumber(word);
}

std::optional<int> parseInteger(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // 12x stops before the end and 99999999999 overflows int: both give none.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string unquoted(const std::string& text) {
    // The size check keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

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
