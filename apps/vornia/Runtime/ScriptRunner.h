// Runs console commands from a script, one per line, echoing each as "> line" before its answer so the
// output reads like a session at the terminal.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {

// Why the file cannot be read as a script ("there is no such file", "it is a folder", ...); none when
// it can. Asked before the application starts, so that a mistyped name costs no start-up.
std::optional<std::string> scriptProblem(const std::string& path);

// Answers the number of commands that failed; stops at "quit", the end of the script, or once `runEnds`
// holds (a signal that ends the run, which also cuts the running command short), which it asks before
// each line and each piece it reads. A line longer than any command needs is refused (ConsoleLines.h).
int runScript(Console& console, std::istream& script, std::ostream& out,
              const std::function<bool()>& runEnds);

}  // namespace vorn::runtime
