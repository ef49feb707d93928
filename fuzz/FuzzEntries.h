// The entry points the fuzzers drive, one per kind of outside data. Each takes one input as it would
// arrive and runs it through the code that reads it; an input is fine when the call returns. The fuzz
// targets call them from the fuzzer, and the regression runner calls them on every input that once
// failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorn::fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// A project description (doc/data.info and doc/project.info hold the input) read at start.
int readDescription(const std::uint8_t* data, std::size_t size);
// A request engine's reply body, unwrapped and parsed.
int unwrapReply(const std::uint8_t* data, std::size_t size);
// An address the application is asked to open.
int openUrl(const std::uint8_t* data, std::size_t size);
// A property list as read from the bundle or the data folder, and written back.
int readPropertyList(const std::uint8_t* data, std::size_t size);

// The entry of a fuzz target's name ("description", "reply", "opened_url", "property_list"); none for
// another name.
Entry entryNamed(std::string_view name);

}  // namespace vorn::fuzz
