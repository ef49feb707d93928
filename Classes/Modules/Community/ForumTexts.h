// How the forum shows what members wrote and when: a topic's text made plain for its row, and the
// server's dates ("yyyy-MM-dd HH:mm:ss") written shorter.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::community {

// The record's "content" without entities, tags, control characters and line-break tags; the empty
// text when it is missing, null or blank.
std::string forumPlainContent(const platform::Dictionary& record);

// A topic's body as its page shows it: every line feed a "<br>", and, in a body that is no whole page
// (no "<body>"), every space a "&nbsp".
std::string forumTopicBody(std::string_view content);

// A count (readings, replies, topics) as the forum shows it: its digits when it is a whole number of at
// least 0, else nothing; never "NaN", "-1" or "1e+308" as the server wrote them.
std::string forumCountText(const platform::Dictionary& count);

// The server's date rewritten with `pattern` ("yyyy-MM-dd HH:mm", "yyyy-MM-dd"); the empty text when it
// is not written "yyyy-MM-dd HH:mm:ss".
std::string forumDate(std::string_view serverDate, std::string_view pattern);

}  // namespace vorn::community
