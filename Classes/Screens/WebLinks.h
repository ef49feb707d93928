// Links from the server that the system opens outside the application: "http://" is put in front of a
// link that does not begin with "http", the address is percent-escaped, and only web addresses (http or
// https) are opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::screens {

// The link as an address, "http://" in front when it does not begin with "http"; none for a missing,
// null or blank link.
std::optional<std::string> webAddressOf(const platform::Dictionary& link);
// The address to open: `webAddressOf`, percent-escaped.
std::optional<std::string> webLinkOf(const platform::Dictionary& link);
// An address with what is not legal in it percent-escaped: a "%" that begins no valid escape stands
// for itself and becomes "%25", while "%20" stays as it is.
std::string escapeWebAddress(std::string_view address);

// Opens the link when it is a web address the system can open; false when nothing was opened.
bool openWebLink(const platform::Dictionary& link);

}  // namespace vorn::screens
