// Reads console lines from the terminal with line editing and history (readline) while the main run loop
// keeps running: replies, timers and animations go on between keystrokes.
//
// A line's answers (and what happened while it ran) are printed before the next prompt shows. What
// happens by itself while the person types is printed above the line being typed, which is drawn again
// below it as it was, the cursor where it stood.
#pragma once

#include <functional>
#include <string>

namespace vorn::runtime {

struct TerminalSession {
    std::string prompt;
    // Runs one typed line, printing its answers on standard output; false ends the session.
    std::function<bool(const std::string&)> onLine;
    // Whether something happened by itself that is still to be told; `tellNews` prints it.
    std::function<bool()> hasNews;
    std::function<void()> tellNews;
};

// Reads lines until `onLine` answers false or input ends (Ctrl-D). Input that is not a terminal (a pipe,
// a file) is read plainly, without a prompt.
void readTerminal(const TerminalSession& session);

}  // namespace vorn::runtime
