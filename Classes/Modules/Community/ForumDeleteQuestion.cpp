/*
 * Shows a two-button alert and passes a confirmation on to the caller's callback.
 */
#include "Classes/Modules/Community/ForumDeleteQuestion.h"

#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/UI/AlertView.h"

namespace vorn::community {

void askToDelete(const std::shared_ptr<platform::ViewController>& screen, std::function<void()> confirmed) {
    auto alert = std::make_shared<platform::AlertView>(
        "是否删除?", "", nullptr, screens::languageText("CANCEL_STRING"),
        std::vector<std::string>{screens::languageText("CONFIRM_STRING")});
    alert->setHandler(
        [alive = std::weak_ptr(screen), confirmed = std::move(confirmed)](platform::AlertView&, int index) {
            // Index 1 is the confirming button, after the cancel button. The weak pointer keeps
            // the open alert from holding the screen in memory.
            if (index == 1 && alive.lock()) {
                confirmed();
            }
        });
    alert->show();
}

}  // namespace vorn::community
