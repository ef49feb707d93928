// Reads console lines from the terminal with line editing and history (readline) while the main run loop
// keeps running: replies, timers and animations go on between keystrokes.
//
// A line's answers (and what happened while it ran) are printed before the next prompt shows. What
// happens by itself while the person types is printed above the line being typed, which is drawn again
// below it as it was, the cursor where it stood.
//
// At a terminal, as in a shell: Ctrl-C drops the line being typed for a fresh prompt, or, while a line
// runs, asks what it runs to end (`interrupt`); Ctrl-Z leaves the terminal as it was found while the
// program stops, and `fg` brings back the prompt and the line being typed. However the session ends
// (quit, Ctrl-D, SIGTERM or SIGHUP, an error) the terminal is left as it was found (TerminalState.h).
// With lines from a pipe or a file, SIGTERM, SIGHUP and SIGINT end the session, the running line asked
// to end.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "apps/vornia/Runtime/TerminalSignals.h"

namespace vorn::runtime {

struct TerminalSession {
    std::string prompt;
    // Runs one typed line, printing its answers on standard output; false ends the session.
    std::function<bool(const std::string&)> onLine;
    // Whether something happened by itself that is still to be told; `tellNews` prints it.
    std::function<bool()> hasNews;
    std::function<void()> tellNews;
    // Ctrl-C (or a signal ending the session) while `onLine` runs: what the line runs is to end soon.
    std::function<void()> interrupt;
    // A line refused before it could run, with why (one longer than any command needs: ConsoleLines.h).
    std::function<void(const std::string&)> refuseLine;
};

// Reads lines until `onLine` answers false or input ends (Ctrl-D), or SIGTERM or SIGHUP comes: answers
// that signal then. The session takes the signals that `signals` watches while it reads. Each line's
// answers are on standard output when the next line is read. Input that is not a terminal (a pipe, a
// file) is read plainly, without a prompt; there Ctrl-C (SIGINT) ends the session too.
std::optional<int> readTerminal(const TerminalSession& session, TerminalSignals& signals);

}  // namespace vorn::runtime
