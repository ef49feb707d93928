/*
 * Ties each "More" page's class name to a factory for it, so the registry can build the page from
 * a string.
 */
#include "Classes/Shell/ShellScreens.h"

#include "Classes/Shell/VornMoreListLayouts.h"
#include "Classes/Shell/VornMoreTileLayouts.h"

namespace vorn::shell {
namespace {

// The name is passed separately from the type, so both must be changed together when a page is
// renamed.
template <typename Page>
void registerPage(platform::ScreenRegistry& registry, const char* className) {
    registry.registerClass(className, [] { return std::make_shared<Page>(); });
}

}  // namespace

void registerShellScreens(platform::ScreenRegistry& registry) {
    registerPage<VornMoreLayout1ViewController>(registry, "VornMoreLayout1ViewController");
    registerPage<VornMoreLayout2ViewController>(registry, "VornMoreLayout2ViewController");
    registerPage<VornMoreLayout3ViewController>(registry, "VornMoreLayout3ViewController");
    registerPage<VornMoreLayout4ViewController>(registry, "VornMoreLayout4ViewController");
}

}  // namespace vorn::shell
