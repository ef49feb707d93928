#include "apps/CommandLineOptions/CommandLineOptions.h"

#include <getopt.h>

#include <algorithm>

namespace vorn::apps {
namespace {

// getopt_long answers an option without a letter with this plus the option's place in the list.
constexpr int kFirstUnletteredValue = 256;

std::string spellingOf(const OptionSpec& spec) {
    return "--" + std::string(spec.name);
}

bool takesValue(const OptionSpec& spec) {
    return !spec.valueName.empty();
}

// The tables getopt_long reads, kept alive for the reading.
class GetoptTables {
  public:
    explicit GetoptTables(std::span<const OptionSpec> specs) {
        shortOptions_ = ":";  // a missing value answers ':' rather than '?'
        names_.reserve(specs.size());
        for (std::size_t index = 0; index < specs.size(); ++index) {
            const OptionSpec& spec = specs[index];
            names_.emplace_back(spec.name);
            const int value =
                spec.letter != 0 ? spec.letter : kFirstUnletteredValue + static_cast<int>(index);
            longOptions_.push_back(
                {names_.back().c_str(), takesValue(spec) ? required_argument : no_argument, nullptr, value});
            if (spec.letter != 0) {
                shortOptions_ += spec.letter;
                shortOptions_ += takesValue(spec) ? ":" : "";
            }
        }
        longOptions_.push_back({nullptr, 0, nullptr, 0});
    }

    const char* shortOptions() const { return shortOptions_.c_str(); }
    const option* longOptions() const { return longOptions_.data(); }

  private:
    std::string shortOptions_;
    std::vector<std::string> names_;
    std::vector<option> longOptions_;
};

// The spec getopt_long's answer `value` stands for, or none (0 stands for an unknown long option).
const OptionSpec* specOf(std::span<const OptionSpec> specs, int value) {
    if (value == 0) {
        return nullptr;
    }
    if (value >= kFirstUnletteredValue) {
        const auto index = static_cast<std::size_t>(value - kFirstUnletteredValue);
        return index < specs.size() ? &specs[index] : nullptr;
    }
    const auto found = std::find_if(specs.begin(), specs.end(),
                                    [value](const OptionSpec& spec) { return spec.letter == value; });
    return found == specs.end() ? nullptr : &*found;
}

}  // namespace

ReadOptions readOptions(const std::vector<std::string>& arguments, std::span<const OptionSpec> specs) {
    const GetoptTables tables(specs);
    std::vector<std::string> words{"program"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    ReadOptions read;
    optind = 0;  // a fresh reading: getopt_long keeps its place between calls
    opterr = 0;  // the caller says what went wrong, once
    for (int value = 0; read.error.empty() && (value = getopt_long(argc, argv.data(), tables.shortOptions(),
                                                                   tables.longOptions(), nullptr)) != -1;) {
        const OptionSpec* spec = specOf(specs, value == ':' || value == '?' ? optopt : value);
        if (value == '?' && spec != nullptr) {
            read.error = spellingOf(*spec) + " takes no value";  // "--help=x"
        } else if (value == '?' || spec == nullptr) {
            const std::string given = optopt != 0 ? "-" + std::string(1, static_cast<char>(optopt))
                                                  : std::string(argv[static_cast<std::size_t>(optind) - 1]);
            read.error = "unknown option \"" + given + "\"";
        } else if (value == ':' || (takesValue(*spec) && std::string_view(optarg).starts_with("--"))) {
            read.error = spellingOf(*spec) + " needs a value";
        } else {
            read.options.push_back({spec->name, takesValue(*spec) ? std::string(optarg) : std::string()});
        }
    }
    if (read.error.empty() && optind < argc) {
        read.error = "unexpected argument \"" + std::string(argv[static_cast<std::size_t>(optind)]) + "\"";
    }
    return read;
}

std::string optionsHelp(std::span<const OptionSpec> specs) {
    std::vector<std::string> columns;
    std::size_t widest = 0;
    for (const OptionSpec& spec : specs) {
        std::string column = spec.letter != 0 ? "-" + std::string(1, spec.letter) + ", " : "    ";
        column += spellingOf(spec);
        if (takesValue(spec)) {
            column += " " + std::string(spec.valueName);
        }
        widest = std::max(widest, column.size());
        columns.push_back(std::move(column));
    }
    std::string help;
    for (std::size_t index = 0; index < specs.size(); ++index) {
        help += "  " + columns[index] + std::string(widest - columns[index].size() + 2, ' ') +
                std::string(specs[index].help) + "\n";
    }
    return help;
}

}  // namespace vorn::apps
