/*
 * Points the shared web map screen at one fixed page: the base class asks for its path when the
 * screen appears, and the single bridge handler logs the page's message, calls the click method
 * and hands its returned text back as the answer.
 */
#include "Classes/Modules/Map/VornWebAppMapViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

std::string VornWebAppMapViewController::pagePath() const {
    return platform::format("/map/SLocation.html?startPoit=%@&address=%@", kTestStartPoint, kTestAddress);
}

void VornWebAppMapViewController::registerHandlers(platform::WebView& webView) {
    webView.registerBridgeHandler("accessoryViewDidClick", [this](const std::string& data) {
        platform::logFormat("accessoryViewDidClick called: %@", data);
        accessoryViewDidClick();
        return std::string("Response from accessButtonDidClicked");
    });
}

void VornWebAppMapViewController::accessoryViewDidClick() {
    platform::logLine("accessoryViewDidClick");
}

}  // namespace vorn
