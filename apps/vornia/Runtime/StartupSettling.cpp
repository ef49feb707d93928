#include "apps/vornia/Runtime/StartupSettling.h"

#include <chrono>

#include "Platform/UI/Application.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"

namespace vorn::runtime {

void settleStartup(platform::RunLoop& loop, platform::Duration quiet, platform::Duration limit) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto lastBusy = start;
    while (Clock::now() - lastBusy < quiet && Clock::now() - start < limit) {
        bool ran = false;
        // Waits for work (a reply, a timer) for a short while; anything that runs restarts the quiet time.
        loop.runUntil(
            [&] {
                ran = ran || loop.runOnce();
                return ran;
            },
            platform::Duration(0.02));
        if (ran) {
            lastBusy = Clock::now();
        }
    }
}

void waitForSplashToEnd(platform::RunLoop& loop, platform::Duration limit) {
    loop.runUntil(
        [] {
            const auto& window = platform::Application::shared().keyWindow();
            return !window || platform::findViewsByKind(*window, "SplashView").empty();
        },
        limit);
}

}  // namespace vorn::runtime
