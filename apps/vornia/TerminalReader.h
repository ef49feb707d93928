// Reads console lines from the terminal with line editing and history (readline) while the main run loop
// keeps running: replies, timers and animations go on between keystrokes.
#pragma once

#include <functional>
#include <string>

namespace vorn::runtime {

// Calls `onLine` for every line typed until it answers false or input ends (Ctrl-D).
void readTerminal(const std::string& prompt, const std::function<bool(const std::string&)>& onLine);

}  // namespace vorn::runtime
