#include "apps/vornia/Runtime/ScriptRunner.h"

#include <string>

#include "apps/vornia/Runtime/ConsoleCommand.h"

namespace vorn::runtime {

int runScript(Console& console, std::istream& script, std::ostream& out) {
    std::string line;
    while (std::getline(script, line)) {
        if (!ConsoleCommand::parse(line)) {
            continue;  // blank lines and comments
        }
        out << "> " << line << '\n';
        if (!console.execute(line)) {
            break;
        }
    }
    return console.errorCount();
}

}  // namespace vorn::runtime
