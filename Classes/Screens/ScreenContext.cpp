#include "Classes/Screens/ScreenContext.h"

#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/SkinPictures.h"
#include "Library/RShareKit/ShareKitHost.h"
#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {
namespace {

// The installed context and the empty one answered while none is. Screens live on the main thread only.
struct Installed {
    std::shared_ptr<ScreenContext> context;
    ScreenContext empty;
};

Installed& installed() {
    static platform::NoDestructor<Installed> state;
    return state.get();
}

}  // namespace

ScreenContext& ScreenContext::shared() {
    Installed& state = installed();
    return state.context ? *state.context : state.empty;
}

void ScreenContext::install(std::shared_ptr<ScreenContext> context) {
    installed().context = std::move(context);
    // The share kit, below the screens, asks the installed context whether a message list is showing.
    sharekit::ShareKitHost::setPushCountSource([] { return ScreenContext::shared().pushCount(); });
    // Its screens wear the project's skin.
    sharekit::ShareKitHost::setSkin({[] { return navigationBackground(); },
                                     [](std::function<void()> action) {
                                         return makeBackButton(std::move(action)).item;
                                     }});
}

void ScreenContext::uninstall(const ScreenContext* context) {
    Installed& state = installed();
    if (state.context.get() == context) {
        state.context.reset();
    }
}

std::optional<std::string> ScreenContext::requestToken() const {
    const std::optional<std::string> token = deviceToken();
    const std::string projectId = projectInfo_ ? textOrEmpty(projectInfo_->projectID) : std::string();
    if (!token || projectId.empty()) {
        return std::nullopt;  // "token_" would name no project
    }
    return platform::format("%@_%@", *token, projectId);
}

}  // namespace vorn::screens
