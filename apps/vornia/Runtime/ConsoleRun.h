// The console's part of a run, once the application has been started: the start's waits, then the
// session (a script, lines from a pipe, or a person at a terminal), until `quit`, the end of the input, or
// a signal that ends the run (RunEnding.h).
//
// A script and a person at a terminal give commands as soon as the start has settled, while the start
// pages (the splash) may still run: `screen` shows them and a tap reaches them. At a terminal the first
// screen is told once they end, above the prompt. Lines from a pipe are read once they have ended and the
// first screen is written out, so that the program that writes them knows what it drives.
#pragma once

#include <chrono>

#include "apps/vornia/Runtime/CommandLine.h"
#include "apps/vornia/Runtime/Console.h"
#include "apps/vornia/Runtime/RunEnding.h"

namespace vorn::runtime {

// Answers the program's exit status when the session ended by itself (a signal's status is the
// caller's: RunEnding).
int runConsole(Console& console, const RunOptions& options, RunEnding& ending,
               std::chrono::steady_clock::time_point programStart);

}  // namespace vorn::runtime
