// Build settings that name a host of a service, where the build literal of the server host stands for
// the application server's own (the demo server plays such services).
#pragma once

#include <string>
#include <string_view>

namespace vorn::screens {

inline constexpr std::string_view kServerHostLiteral = "XVORNIAX_SERVERIP";

// The application server's host and port, as start-up settled it; empty before.
std::string applicationServerHost();

// The host the bundle's setting names: the application server's in place of the literal.
std::string hostOfSetting(std::string_view setting);

}  // namespace vorn::screens
