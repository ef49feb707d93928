// The one rule every log line and every console answer follows: text from outside (a scanned code, a
// server's reason, a request's query, a record an earlier run stored) may hold line breaks, terminal
// escapes and bytes that are no UTF-8, and none of them reaches the log or the terminal as it is, so no
// text can forge a line of its own, drive the terminal that shows it, or make a reader of the text fail.
#pragma once

#include <string>
#include <string_view>

namespace vorn::platform {

// C0 control characters and DEL written as "\x0A", and the C1 controls (U+0080 to U+009F, which some
// terminals take as escapes too) as "\u009B", the line and paragraph separators as "\u2028" and
// "\u2029", each ill-formed UTF-8 sequence as U+FFFD (Utf8.h); everything else as it is.
std::string escapeControlCharacters(std::string_view text);

// The text in double quotes on one line, as answers and dumps show a text: its quotes and backslashes
// written "\"" and "\\", its line breaks "\n", the rest as `escapeControlCharacters` writes it.
std::string quotedText(std::string_view text);

}  // namespace vorn::platform
