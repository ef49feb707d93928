// One log line per request: method, path, query and status, with secret values hidden.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vorn::demo {

// Receives each finished line (without a line break); called from the server's worker threads, one call at
// a time.
using LogSink = std::function<void(const std::string& line)>;

inline constexpr std::string_view kHiddenValue = "***";

// Whether a parameter carries a secret (the push token, a password or a session token, wherever the word
// stands in its name) or a person's own data: one list names every such parameter (a name, a telephone
// number, an address or place, an e-mail address, the asker of a question, a form's answers...), and
// another the free texts people type (feedback, comments, forum topics and replies, posts).
bool isSecretParameter(std::string_view name);

// A raw query ("a=1&token=abc") with the value of every secret parameter written as "***".
std::string hideSecrets(std::string_view query);

// "GET /Vornia/tabs_getAnimation.action?projectId=1001 200", the raw target's secrets hidden and, for a
// failure, its reason after the status; always one line (control characters escaped as in every log).
std::string requestLogLine(std::string_view method, std::string_view target, int status,
                           std::string_view reason = {});

}  // namespace vorn::demo
