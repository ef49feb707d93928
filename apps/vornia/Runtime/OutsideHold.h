// The other application in front of this one while a hand-off to it waits for the person: the payment
// application with a payment, WeChat with a message, QQ with a shared news item. On a phone it covers
// this application until it hands back, so nothing of this application can be touched meanwhile: every
// gesture of the console answers with the hold instead, and `screen` names it above the tree. The
// commands that play the other application (`pay`, `wechat`, `qq`) end it.
//
// The screens of this application that wait for an answer (the composers, the picture picker, a login
// page) are no hold: each keeps its own answers.
#pragma once

#include <optional>
#include <string>

namespace vorn::runtime {

struct OutsideHold {
    std::string application;  // "the payment application"
    std::string answers;      // "pay success|fail"

    // "the payment application is in front: it waits for pay success|fail"
    std::string inFront() const;
    // What a gesture answers while the hold lasts: inFront() and that nothing reached the application.
    std::string refusal() const;
};

// The application in front now; none while this application is. Should several hold at once (one opened
// over another by a URL), the first of the payment application, WeChat and QQ is named: answered, it
// hands over to the next.
std::optional<OutsideHold> outsideHold();

}  // namespace vorn::runtime
