#include "Classes/Screens/DoneToolbar.h"

#include "Classes/Screens/ScreenAlerts.h"

namespace vorn::screens {

std::shared_ptr<platform::Toolbar> makeDoneToolbar(std::function<void()> done) {
    return makeDoneToolbar(std::move(done), languageText("DONE_STRING"));
}

std::shared_ptr<platform::Toolbar> makeDoneToolbar(std::function<void()> done, const std::string& title) {
    auto toolbar =
        std::make_shared<platform::Toolbar>(platform::Rect{0, 0, kDoneToolbarWidth, kDoneToolbarHeight});
    auto button = std::make_shared<platform::Button>(platform::ButtonType::Custom, platform::Rect{});
    button->setTitle(title);
    // The button lives on the bar the screen keeps, so the action holds nothing of the screen but `done`.
    button->addTarget(toolbar.get(), platform::ControlEvent::TouchUpInside,
                      [done = std::move(done)](platform::Control&) { done(); });
    toolbar->addTrailingButton(button);
    return toolbar;
}

void attachDoneToolbar(const std::vector<platform::TextInput*>& inputs, std::function<void()> done) {
    const std::shared_ptr<platform::Toolbar> toolbar = makeDoneToolbar(std::move(done));
    for (platform::TextInput* input : inputs) {
        input->setInputAccessoryView(toolbar);
    }
}

}  // namespace vorn::screens
