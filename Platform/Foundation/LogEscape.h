// The one rule every log line follows: text from outside (a scanned code, a server's reason, a request's
// query) may hold line breaks and terminal escapes, and none of them reaches the log as it is, so no
// text can forge a line of its own or drive the terminal that shows the log.
#pragma once

#include <string>
#include <string_view>

namespace vorn::platform {

// C0 control characters and DEL written as "\x0A", and the C1 controls (U+0080 to U+009F, which some
// terminals take as escapes too) as "\u009B", the line and paragraph separators as "\u2028" and
// "\u2029"; everything else as it is.
std::string escapeControlCharacters(std::string_view text);

}  // namespace vorn::platform
