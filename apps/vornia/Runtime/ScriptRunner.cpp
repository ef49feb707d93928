#include "apps/vornia/Runtime/ScriptRunner.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "Platform/Foundation/LogEscape.h"
#include "apps/vornia/Runtime/ConsoleCommand.h"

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

int runScript(Console& console, std::istream& script, std::ostream& out,
              const std::function<bool()>& runEnds) {
    std::string line;
    while (!runEnds() && std::getline(script, line)) {
        if (!ConsoleCommand::parse(line)) {
            continue;  // blank lines and comments
        }
        out << "> " << platform::escapeControlCharacters(line) << '\n';  // as the answers write texts
        if (!console.execute(line)) {
            break;
        }
    }
    return console.errorCount();
}

}  // namespace vorn::runtime
