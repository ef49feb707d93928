// What `open-url` answers: what in the application took the URL, or that nothing did. The application
// itself answers every URL as handled; the parts that take one as theirs announce it
// (`platform::kOpenedURLTakenNotification`).
#pragma once

#include <string>
#include <vector>

namespace vorn::runtime {

// `listens`: the application heard the URL at all; `takers`: what took it, in order. For instance
// `handled by QQ's handler`, or `not handled: nothing in the application takes "file:///etc/passwd"`.
std::string openedUrlAnswer(const std::string& url, bool listens, const std::vector<std::string>& takers);

}  // namespace vorn::runtime
