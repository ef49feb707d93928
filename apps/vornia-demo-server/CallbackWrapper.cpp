/*
 * Checks the callback name a request asks for and writes the JSON reply as a call of it.
 */
#include "apps/vornia-demo-server/CallbackWrapper.h"

namespace vorn::demo {
namespace {

bool isIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    const auto isLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (!isLetter(name.front())) {
        return false;
    }
    // Digits count from the second character on: "_a1" passes, "1a" failed above, and "a.b" fails
    // here at the dot.
    for (const char c : name) {
        if (!isLetter(c) && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> callbackNameFor(const std::optional<std::string>& requested) {
    if (!requested) {
        return std::string(kMissingCallback);
    }
    if (!isIdentifier(*requested)) {
        return std::nullopt;
    }
    return *requested;
}

std::string wrapInCallback(std::string_view callback, std::string_view json) {
    std::string reply;
    // The 2 is for the parentheses: "cb" and "{}" make the six characters "cb({})".
    reply.reserve(callback.size() + json.size() + 2);
    reply.append(callback).append("(").append(json).append(")");
    return reply;
}

}  // namespace vorn::demo
