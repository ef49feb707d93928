/*
 * Builds the keyboard bar with its done button, either alone or attached to a group of inputs.
 */
#include "Classes/Screens/DoneToolbar.h"

#include "Classes/Screens/ScreenAlerts.h"

namespace vorn::screens {

std::shared_ptr<platform::Toolbar> makeDoneToolbar(std::function<void()> done) {
    return makeDoneToolbar(std::move(done), languageText("DONE_STRING"));
}

std::shared_ptr<platform::Toolbar> makeDoneToolbar(std::function<void()> done, const std::string& title) {
    return platform::Toolbar::keyboardBar(title, std::move(done));
}

void attachDoneToolbar(const std::vector<platform::TextInput*>& inputs, std::function<void()> done) {
    // One bar serves the whole group, so `done` is not told which input was being edited. The
    // pointers must not be null, as each is dereferenced.
    const std::shared_ptr<platform::Toolbar> toolbar = makeDoneToolbar(std::move(done));
    for (platform::TextInput* input : inputs) {
        input->setInputAccessoryView(toolbar);
    }
}

}  // namespace vorn::screens
