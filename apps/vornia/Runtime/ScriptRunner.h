// Runs console commands from a script, one per line, echoing each as "> line" before its answer so the
// output reads like a session at the terminal.
#pragma once

#include <istream>
#include <ostream>

#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {

// Answers the number of commands that failed; stops at "quit" or the end of the script.
int runScript(Console& console, std::istream& script, std::ostream& out);

}  // namespace vorn::runtime
