// The phone's other applications at the console: `app` lists those the phone may have or lack and
// whether each is there; `app NAME installed|missing` installs or removes one for the rest of the run.
// The screens and SDKs ask the system whether an application is there when they need it (the route page
// as it opens, the WeChat sharer at each share), so the change counts from their next question on.
#include <string>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/OutsideApplications.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

std::string knownNames() {
    std::string names;
    for (const platform::OutsideApplication& application : platform::kOutsideApplications) {
        names += (names.empty() ? "" : ", ") + std::string(application.name);
    }
    return names;
}

std::string describe(const platform::OutsideApplication& application) {
    return platform::format("%@: %@ (%@, %@)", application.name,
                            platform::isInstalled(application) ? "installed" : "missing",
                            application.description, platform::schemeUrl(application.scheme));
}

}  // namespace

void Console::app(const ConsoleCommand& command) {
    const auto& arguments = command.arguments;
    if (arguments.empty()) {
        for (const platform::OutsideApplication& application : platform::kOutsideApplications) {
            say(describe(application));
        }
        return;
    }
    const std::string state = arguments.size() == 2 ? arguments[1] : std::string();
    if (state != "installed" && state != "missing") {
        fail("app takes nothing (it lists the applications) or NAME installed|missing, NAME one of " +
             knownNames());
        return;
    }
    const platform::OutsideApplication* application = platform::findOutsideApplication(arguments[0]);
    if (application == nullptr) {
        fail("the phone knows no application " + platform::quotedText(arguments[0]) + ": app knows " +
             knownNames());
        return;
    }
    const bool install = state == "installed";
    const std::string scheme = platform::schemeUrl(application->scheme);
    if (platform::isInstalled(*application) == install) {
        say(platform::format("%@ was %@ already", application->name, state));
        return;
    }
    platform::setInstalled(*application, install);
    say(install ? platform::format("installed %@: the phone opens %@ from now on", application->name, scheme)
                : platform::format("removed %@: the phone no longer opens %@", application->name, scheme));
}

}  // namespace vorn::runtime
