// What the picture upload queues share: the address they post to and the upload id a cancel
// notification carries.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// Upload addresses come as the server host, usually without a scheme: "http://" goes in front of an
// address that has none.
std::string uploadAddressWithScheme(std::string_view url);

// The id a cancel notification carries, however the sender boxed it: a number, a numeric text or a JSON
// number; 0 for anything else.
std::int64_t uploadIdOfObject(const std::any& object);

}  // namespace vorn
