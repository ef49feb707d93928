// Where this run's application bundle and data live. The runtime sets both once at start; tests set
// a temporary data folder per test. Shared stores bound to the data folder (user defaults, keychain)
// follow a change of folder.
#pragma once

#include <string>

namespace vorn::platform {

class Environment {
  public:
    static void configure(std::string bundleFolder, std::string dataFolder);
    static const std::string& bundleFolder();
    static const std::string& dataFolder();
    // Grows by one whenever `configure` runs, so shared stores can tell that they must reopen.
    static unsigned generation();
};

}  // namespace vorn::platform
