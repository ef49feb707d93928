#include "apps/vornia/Runtime/ScriptRunner.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <streambuf>
#include <string>
#include <system_error>

#include "Platform/Foundation/LogEscape.h"
#include "apps/vornia/Runtime/ConsoleCommand.h"
#include "apps/vornia/Runtime/ConsoleLines.h"

namespace vorn::runtime {

std::optional<std::string> scriptProblem(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return error && error != std::errc::no_such_file_or_directory ? error.message()
                                                                      : std::string("there is no such file");
    }
    // A folder opens as a stream that reads nothing: the run would end at once as if all went well.
    if (std::filesystem::is_directory(status)) {
        return "it is a folder";
    }
    // Asked without opening it: a named pipe's writer must meet the one reader that reads it.
    if (::access(path.c_str(), R_OK) != 0) {
        return std::error_code(errno, std::generic_category()).message();
    }
    return std::nullopt;
}

namespace {

constexpr std::size_t kPieceSize = 4096;

// The script's next piece, up to a line end or kPieceSize bytes: a line stands ready to run as soon as
// its end is read (a named pipe's writer may wait for its answer), and no line is held whole before it
// is known not to be too long.
std::string nextPiece(std::streambuf& script) {
    std::string piece;
    for (int byte = script.sbumpc(); byte != std::streambuf::traits_type::eof(); byte = script.sbumpc()) {
        piece += static_cast<char>(byte);
        if (byte == '\n' || piece.size() == kPieceSize) {
            break;
        }
    }
    return piece;
}

// Runs the line; answers whether the script goes on.
bool runLine(Console& console, const ConsoleLine& line, std::ostream& out) {
    if (line.tooLong) {
        console.refuseLine(longLineRefusal());
        return true;
    }
    if (!ConsoleCommand::parse(line.text)) {
        return true;  // blank lines and comments
    }
    out << "> " << platform::escapeControlCharacters(line.text) << '\n';  // as the answers write texts
    return console.execute(line.text);
}

}  // namespace

int runScript(Console& console, std::istream& script, std::ostream& out,
              const std::function<bool()>& runEnds) {
    ConsoleLines lines;
    std::streambuf& input = *script.rdbuf();
    for (;;) {
        if (const auto line = lines.next()) {
            if (runEnds() || !runLine(console, *line, out)) {
                break;
            }
            continue;
        }
        const std::string piece = nextPiece(input);
        if (piece.empty()) {
            const auto last = lines.last();
            if (last && !runEnds()) {
                runLine(console, *last, out);
            }
            break;
        }
        lines.take(piece);
        // A piece that ends no line (of a line too long, which may never end) runs nothing: the run may
        // end meanwhile.
        if (piece.back() != '\n' && runEnds()) {
            break;
        }
    }
    return console.errorCount();
}

}  // namespace vorn::runtime
