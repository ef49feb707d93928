// The other application in front of this one while a hand-off to it waits for the person: the payment
// application with a payment, WeChat with a message, QQ with a shared news item. On a phone it covers
// this application until it hands back, so nothing of this application can be touched meanwhile: every
// gesture of the console answers with the hold instead, and `screen` names it above the tree. What else
// needs the application in front answers with it too: `foreground` brings nothing forward, a `push` is
// the phone's notification over the application in front (the application hears of it only when the
// person taps it, which the console does not play), and `open-url` reaches the application only with the
// URL by which the application in front hands back. The commands that play the other application (`pay`,
// `wechat`, `qq`) end it.
//
// The screens of this application that wait for an answer (the composers, the picture picker, a login
// page) are no hold: each keeps its own answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "apps/vornia/Runtime/ConsoleCommand.h"

namespace vorn::runtime {

struct OutsideHold {
    std::string application;     // "the payment application"
    std::string answers;         // "pay success|fail"
    std::string handBackScheme;  // the scheme of the URL by which it opens this application again

    // "the payment application is in front: it waits for pay success|fail"
    std::string inFront() const;
    // What a gesture answers while the hold lasts: inFront() and that nothing reached the application.
    std::string refusal() const;
    // What `command` answers instead of running while the hold lasts; none for a command the hold lets
    // through: those that play the device, the network, the other applications or the console, and an
    // `open-url` of the URL by which the application in front hands back.
    std::optional<std::string> answerInstead(const ConsoleCommand& command) const;
};

// While the application is in the background (`background`, until `foreground` or another application
// hands the person back to it), the phone shows no screen of it: what a gesture answers instead of
// reaching it, naming the way back; none for other commands, or while the application is in front.
inline constexpr std::string_view kInTheBackground =
    "the application is in the background: foreground brings it to the front";
std::optional<std::string> answerInTheBackground(const ConsoleCommand& command);

// The application in front now; none while this application is. Should several hold at once (one opened
// over another by a URL), the first of the payment application, WeChat and QQ is named: answered, it
// hands over to the next.
std::optional<OutsideHold> outsideHold();

}  // namespace vorn::runtime
