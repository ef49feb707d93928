// The demo server as a program runs it: served until a stop signal, then stopped, leaving nothing behind
// in the temporary folder.
#pragma once

#include <functional>
#include <string>

#include "apps/vornia-demo-server/DemoServer.h"

namespace vorn::demo {

// Serves until SIGINT (Ctrl-C), SIGTERM or SIGHUP (the terminal closed) reaches the calling thread, which
// blocks them, as do the server's threads it starts (in the program, every thread: the signals sent to
// the process all reach it). Without an uploads folder in `options` the server keeps its uploads in a new
// temporary folder, removed with them when it stops, by a signal or by a failure. `printLine` gets the
// listening address, the folders, and each request. Answers the program's exit status.
int serveUntilStopped(DemoServerOptions options, const std::function<void(const std::string&)>& printLine);

}  // namespace vorn::demo
