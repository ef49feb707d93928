// The runtime's command line:
//   vornia run [--app DIR] [--data DIR] [--server HOST[:PORT]] [--script FILE] [--push-token HEX]
//              [--verbose | -v] [--help]
//   vornia help
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::runtime {

struct RunOptions {
    std::string appFolder;                 // the application bundle folder
    std::string dataFolder;                // Documents, Caches and settings live here
    std::optional<std::string> server;     // replaces the description's server host
    std::optional<std::string> script;     // commands to run instead of the terminal
    std::optional<std::string> pushToken;  // bytes the system issues when the application registers for push
    bool verbose = false;                  // the log on the error stream also at a terminal
};

struct ParsedCommandLine {
    std::optional<RunOptions> run;  // none for help or an error
    std::string message;            // usage or the error, for the terminal
    bool ok = false;
};

std::string usage();
// "a1b2" gives the two bytes 0xa1 0xb2; blanks and "<" ">" are allowed, as the platform prints tokens.
std::optional<std::string> bytesFromHex(std::string_view hex);
// The push service issues device tokens of one size.
inline constexpr std::size_t kDeviceTokenBytes = 32;
// Why the bytes are no device token ("a device token is 32 bytes (64 hexadecimal digits), not 3"); none
// when they are one.
std::optional<std::string> deviceTokenRefusal(std::string_view bytes);
// `defaultApp` is the demo's bundle; `defaultData` the per-user data folder.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& defaultApp,
                                   const std::string& defaultData);
// The per-user data folder: $XDG_DATA_HOME/vornia, else ~/.local/share/vornia.
std::string defaultDataFolder();

}  // namespace vorn::runtime
