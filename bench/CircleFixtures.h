// What the circle's benchmarks serve and open their screens with: circle records as the server sends
// them, its reply wrapping, and a bundle with the circle's texts.
#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::bench {

// A post (blank `parentId`) or a comment on the post `parentId`: a text of one to four lines, no picture.
platform::Dictionary circleRecord(int id, const std::string& parentId = "");

// A reply as the server wraps it for the request engine.
std::string wrappedReply(const platform::Dictionary& reply);

// A bundle under `bundle` with the circle's language texts and a home entry.
void writeCircleBundle(const std::string& bundle);

}  // namespace vorn::bench
