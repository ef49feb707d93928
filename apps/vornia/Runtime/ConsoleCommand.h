// One console line split into its command word and arguments: words are separated by blanks, and a
// double-quoted word keeps its blanks ("tap \"Add to cart\""). JSON arguments (`push {...}`) are taken as
// the rest of the line, unsplit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::runtime {

struct ConsoleCommand {
    std::string name;
    std::vector<std::string> arguments;
    std::string rest;  // everything after the command word, trimmed

    // Answers none for an empty line or a comment ("# ...").
    static std::optional<ConsoleCommand> parse(std::string_view line);
};

// A whole word read as a finite number or an integer; none when the word is anything else.
std::optional<double> parseNumber(const std::string& word);
std::optional<int> parseInteger(const std::string& word);
// The text without the double quotes around it, when it has them.
std::string unquoted(const std::string& text);

}  // namespace vorn::runtime
