// The programs' options, read with getopt_long: "--name VALUE", "--name=VALUE" and, where an option has
// a letter, "-x VALUE". Every program reads its own list of options this way, so they all answer an
// unknown option, a missing value and --help alike.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::apps {

struct OptionInfo {
    std::string_view name;       // "port" for "--port"
    char letter = 0;             // 'p' for "-p"; 0 for none
    std::string_view valueName;  // "N" for "--port N"; empty for an option without a value
    std::string_view help;       // one line for --help
};

struct GivenOption {
    std::string_view name;  // the info's name
    std::string value;      // empty for an option without a value
};

struct ReadOptions {
    std::vector<GivenOption> options;  // in the order given
    // "unknown option \"--x\"", "--port needs a value" or "unexpected argument \"x\"" (the programs take
    // none but options); empty when the arguments were read.
    std::string error;
};

// `arguments` without the program's name. A value that starts with "--" is taken as the next option,
// left where a value was forgotten, and reported as a missing value.
ReadOptions readOptions(const std::vector<std::string>& arguments, std::span<const OptionInfo> described);

// One line per option, as --help lists them.
std::string optionsHelp(std::span<const OptionInfo> described);

}  // namespace vorn::apps
