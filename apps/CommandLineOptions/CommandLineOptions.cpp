/*
 * Reads command line words against a list of described options and writes the help text for the
 * same list. The descriptions are turned into getopt_long's tables, and each answer it gives is
 * mapped back to its description. Reading stops at the first error, which is returned as a message
 * beside the options read so far. getopt_long works through global variables, so two readings must
 * not run at the same time.
 */
#include "apps/CommandLineOptions/CommandLineOptions.h"

#include <getopt.h>

#include <algorithm>

namespace vorn::apps {
namespace {

// getopt_long answers an option without a letter with this plus the option's place in the list.
constexpr int kFirstUnletteredValue = 256;

std::string spellingOf(const OptionInfo& info) {
    return "--" + std::string(info.name);
}

// An option takes a value exactly when its description names one; the tables, the reading and the
// help all rely on this.
bool takesValue(const OptionInfo& info) {
    return !info.valueName.empty();
}

// The tables getopt_long reads, kept alive for the reading.
class GetoptTables {
  public:
    explicit GetoptTables(std::span<const OptionInfo> described) {
        shortOptions_ = ":";  // a missing value answers ':' rather than '?'
        // The long table points into these strings. Without the reserve, a growing vector would
        // move them and leave earlier pointers dangling.
        names_.reserve(described.size());
        for (std::size_t index = 0; index < described.size(); ++index) {
            const OptionInfo& info = described[index];
            names_.emplace_back(info.name);
            // Starting at 256 keeps these values clear of the letters: an unlettered option at
            // index 3 answers 259.
            const int value =
                info.letter != 0 ? info.letter : kFirstUnletteredValue + static_cast<int>(index);
            longOptions_.push_back(
                {names_.back().c_str(), takesValue(info) ? required_argument : no_argument, nullptr, value});
            if (info.letter != 0) {
                shortOptions_ += info.letter;
                // A colon after a letter tells getopt a value follows: `h` without a value and `o`
                // with one give ":ho:".
                shortOptions_ += takesValue(info) ? ":" : "";
            }
        }
        // getopt_long finds the end of the table by this row of zeros.
        longOptions_.push_back({nullptr, 0, nullptr, 0});
    }

    const char* shortOptions() const { return shortOptions_.c_str(); }
    const option* longOptions() const { return longOptions_.data(); }

  private:
    std::string shortOptions_;
    std::vector<std::string> names_;
    std::vector<option> longOptions_;
};

// The info getopt_long's answer `value` stands for, or none (0 stands for an unknown long option).
const OptionInfo* describedBy(std::span<const OptionInfo> described, int value) {
    // Must come before the search by letter, where 0 would match the first option that has no
    // letter.
    if (value == 0) {
        return nullptr;
    }
    if (value >= kFirstUnletteredValue) {
        const auto index = static_cast<std::size_t>(value - kFirstUnletteredValue);
        return index < described.size() ? &described[index] : nullptr;
    }
    const auto found = std::find_if(described.begin(), described.end(),
                                    [value](const OptionInfo& info) { return info.letter == value; });
    return found == described.end() ? nullptr : &*found;
}

}  // namespace

ReadOptions readOptions(const std::vector<std::string>& arguments, std::span<const OptionInfo> described) {
    const GetoptTables tables(described);
    std::vector<std::string> words{"program"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // These pointers lead into `words`, which must not change from here on. It is a copy, so
        // the caller's arguments stay untouched.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    ReadOptions read;
    optind = 0;  // a fresh reading: getopt_long keeps its place between calls
    opterr = 0;  // the caller says what went wrong, once
    for (int value = 0; read.error.empty() && (value = getopt_long(argc, argv.data(), tables.shortOptions(),
                                                                   tables.longOptions(), nullptr)) != -1;) {
        // For ':' and '?' the option concerned is in `optopt`; otherwise the answer itself
        // identifies it.
        const OptionInfo* info = describedBy(described, value == ':' || value == '?' ? optopt : value);
        if (value == '?' && info != nullptr) {
            read.error = spellingOf(*info) + " takes no value";  // "--help=x"
        } else if (value == '?' || info == nullptr) {
            // An unknown letter is left in `optopt`. For an unknown long option that is 0, and the
            // word just passed, before `optind`, is quoted instead.
            const std::string given = optopt != 0 ? "-" + std::string(1, static_cast<char>(optopt))
                                                  : std::string(argv[static_cast<std::size_t>(optind) - 1]);
            read.error = "unknown option \"" + given + "\"";
        } else if (value == ':' || (takesValue(*info) && std::string_view(optarg).starts_with("--"))) {
            read.error = spellingOf(*info) + " needs a value";
        } else {
            // Kept in the order given, so a repeated option appears once for each use.
            read.options.push_back({info->name, takesValue(*info) ? std::string(optarg) : std::string()});
        }
    }
    // Words that belong to no option remain from `optind` on; the first of them is reported.
    if (read.error.empty() && optind < argc) {
        read.error = "unexpected argument \"" + std::string(argv[static_cast<std::size_t>(optind)]) + "\"";
    }
    return read;
}

std::string optionsHelp(std::span<const OptionInfo> described) {
    std::vector<std::string> columns;
    std::size_t widest = 0;
    for (const OptionInfo& info : described) {
        // Four blanks stand in for "-h, ", so the long names line up.
        std::string column = info.letter != 0 ? "-" + std::string(1, info.letter) + ", " : "    ";
        column += spellingOf(info);
        if (takesValue(info)) {
            column += " " + std::string(info.valueName);
        }
        widest = std::max(widest, column.size());
        columns.push_back(std::move(column));
    }
    std::string help;
    for (std::size_t index = 0; index < described.size(); ++index) {
        // Pads to the widest column plus two: with "-h, --help" (10) and "    --out FILE" (14),
        // the first gets 14 - 10 + 2 = 6 blanks.
        help += "  " + columns[index] + std::string(widest - columns[index].size() + 2, ' ') +
                std::string(described[index].help) + "\n";
    }
    return help;
}

}  // namespace vorn::apps
