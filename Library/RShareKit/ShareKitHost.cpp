/*
 * Keeps what the application wires into the share kit in one shared record and reads it back on
 * request. Each setter replaces the earlier value, and the getters fall back to zero, null or an
 * empty text when nothing was wired.
 */
#include "Library/RShareKit/ShareKitHost.h"

#include <utility>

namespace vorn::sharekit {
namespace {

// What the application wired; the kit runs on the main thread only.
struct Wiring {
    std::function<int()> pushCount;
    ShareKitSkin skin;
    std::string serverHost;
};

Wiring& wiring() {
    // Built on first use, so a setter may run before other static objects are ready.
    static Wiring wired;
    return wired;
}

}  // namespace

void ShareKitHost::setPushCountSource(std::function<int()> source) {
    wiring().pushCount = std::move(source);
}

int ShareKitHost::pushCount() {
    const std::function<int()>& source = wiring().pushCount;
    // Calling an empty `std::function` throws, hence the test here and in the two skin getters.
    return source ? source() : 0;
}

void ShareKitHost::setSkin(ShareKitSkin skin) {
    wiring().skin = std::move(skin);
}

platform::ImagePtr ShareKitHost::navigationBackground() {
    const auto& source = wiring().skin.navigationBackground;
    return source ? source() : nullptr;
}

std::shared_ptr<platform::BarButtonItem> ShareKitHost::backButton(std::function<void()> action) {
    const auto& source = wiring().skin.backButton;
    return source ? source(std::move(action)) : nullptr;
}

void ShareKitHost::setServerHost(std::string host) {
    wiring().serverHost = std::move(host);
}

std::string ShareKitHost::serverHost() {
    return wiring().serverHost;
}

}  // namespace vorn::sharekit
