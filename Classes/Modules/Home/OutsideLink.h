// Links from the server that the home pages hand to the system to open outside the application (an
// advertisement's address, the entries of the link strip).
#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::home {

// The address to open: the link as it stands when it holds "http://" anywhere or begins with
// "https://", otherwise "http://" in front of it; none for a missing, null or blank link.
std::optional<std::string> outsideLinkAddress(const platform::Dictionary& link);

// Opens the address when it is a web address (http or https) and the system can open it; false when
// nothing was opened. Links of any other scheme are never handed on.
bool openOutsideLink(const platform::Dictionary& link);

}  // namespace vorn::home
