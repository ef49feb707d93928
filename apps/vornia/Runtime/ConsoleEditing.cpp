// The console's text editing, as the phone's keyboard and editing menu do it: `type` types at the caret,
// `delete [N]` (or `backspace [N]`) presses the delete key N times, `return` presses the return key,
// `selectall` chooses the editing menu's "select all", and a double tap on a field selects its text. Every
// key goes through the field's own editing path, so its delegate's checks and limits run as they do for a
// person's keys. Answers name the field as a person finds it (FieldName.h).
#include <algorithm>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/Console.h"
#include "apps/vornia/Runtime/FieldName.h"

namespace vorn::runtime {
namespace {

// How many presses one `delete` takes at most: more is a typing mistake.
constexpr int kMostDeletes = 1000;

// What the field shows now, as a person reads it (a secure field's dots).
std::string holdsNow(const platform::TextInput& field) {
    return field.text().empty() ? "it is empty" : "it holds " + platform::quotedText(field.displayedText());
}

}  // namespace

std::shared_ptr<platform::TextInput> Console::focusedField() {
    platform::Window* window = platform::Application::shared().keyWindow().get();
    platform::TextInput* field = window ? window->firstResponder() : nullptr;
    if (field == nullptr) {
        fail("no field has the focus (tap one first)");
        return nullptr;
    }
    return std::static_pointer_cast<platform::TextInput>(field->shared_from_this());
}

void Console::type(const ConsoleCommand& command) {
    const auto field = focusedField();
    if (!field) {
        return;
    }
    const std::string into = "typed into " + nameField(*field);
    platform::typeText(unquoted(command.rest));
    say(into);
}

void Console::deleteText(const ConsoleCommand& command) {
    const auto& arguments = command.arguments;
    const auto presses = arguments.empty()       ? std::optional(1)
                         : arguments.size() == 1 ? parseInteger(arguments[0])
                                                 : std::nullopt;
    if (!presses || *presses < 1 || *presses > kMostDeletes) {
        fail(
            platform::format("%@ takes how many times to press the delete key, from 1 to %d (1 when none is "
                             "given)",
                             command.name, kMostDeletes));
        return;
    }
    const auto field = focusedField();
    if (!field) {
        return;
    }
    const std::string name = nameField(*field);
    const bool wasEmpty = field->text().empty();
    int deleted = 0;
    while (deleted < *presses && field->deleteBackward()) {
        ++deleted;
    }
    if (deleted == 0) {
        say(wasEmpty ? "nothing to delete: " + name + " is empty"
                     : name + " refused the delete key: " + holdsNow(*field));
        return;
    }
    say(platform::format("pressed delete %d time(s) in %@: %@", deleted, name, holdsNow(*field)));
}

// A text field asks its delegate whether it may return (a form checks the field then, and may keep the
// keyboard up with an alert); a text view takes a line break. The answer says whether the field still
// has the focus, since that is what the screen decided.
void Console::pressReturn(const ConsoleCommand& command) {
    if (!command.arguments.empty()) {
        fail("return takes nothing: it presses the return key of the field that has the focus");
        return;
    }
    const auto field = focusedField();
    if (!field) {
        return;
    }
    const std::string name = nameField(*field);
    const bool multiline = dynamic_cast<const platform::TextView*>(field.get()) != nullptr;
    const bool taken = field->pressReturn();
    const std::string outcome = !taken
                                    ? (multiline ? "it refused the line break, " : "it refused to return, ")
                                : multiline ? "a line break went in, "
                                            : "";
    say("pressed return in " + name + ": " + outcome +
        (field->isFirstResponder() ? "it keeps the focus" : "its editing ended"));
}

void Console::selectAll(const ConsoleCommand& command) {
    if (!command.arguments.empty()) {
        fail("selectall takes nothing: it selects the text of the field that has the focus");
        return;
    }
    if (const auto field = focusedField()) {
        say(selectFieldText(*field));
    }
}

std::string Console::selectFieldText(platform::TextInput& field) {
    field.selectAll();
    if (!field.hasSelectedAll()) {
        return nameField(field) + " holds no text to select";
    }
    return "selected all of " + nameField(field) + " (" + platform::quotedText(field.displayedText()) +
           "): the next key typed or deleted replaces it";
}

void Console::doubleTap(const ConsoleCommand& command) {
    const auto place = namedPlace(command, "doubletap needs the text of what to tap, #TAG or at X Y");
    const auto landing = place ? reachedLanding(*place, "nothing double-tapped") : std::nullopt;
    if (!landing) {
        return;
    }
    const std::string touched = nameTouched(*landing->hit);
    platform::View* receiver = platform::tapReceiver(*landing->hit);
    const auto field =
        receiver ? std::dynamic_pointer_cast<platform::TextInput>(receiver->shared_from_this()) : nullptr;
    // A disabled control ignores both taps, unless a double-tap recogniser above it hears them. Named
    // now: the taps may take the control away.
    const auto* control = dynamic_cast<const platform::Control*>(receiver);
    const bool ignored = control != nullptr && !control->isEnabled() &&
                         platform::doubleTapRecognizerFor(*landing->hit) == nullptr;
    const std::string ignoredAnswer =
        ignored ? "double-tapped " + nameControl(*control) + std::string(kDisabledAnswer) : "";
    platform::doubleTap(*landing->hit);
    settle();
    if (ignored) {
        say(ignoredAnswer);
        return;
    }
    // On a field, the first tap gives it the focus and the second selects its text.
    if (field && field->isFirstResponder()) {
        say("double-tapped " + touched + ": " + selectFieldText(*field));
        return;
    }
    say("double-tapped " + touched);
}

}  // namespace vorn::runtime
