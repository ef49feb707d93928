/*
 * Supplies the route page for the shared web map screen and reacts to how the navigation ends. At
 * each appearance the stored position becomes the route's start, then the base class asks for the
 * page path and registers the two bridge handlers. The page's own reports and a failed load both
 * end in the navigating item on the right: faded on success, an error text on failure. Leaving the
 * screen reloads the page, drops pending work and takes the web view out.
 */
#include "Classes/Modules/Map/VornWebAppMap_Navigation_ViewController.h"

#include "Classes/Screens/CoordinateText.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

void VornWebAppMap_Navigation_ViewController::viewWillAppear(bool animated) {
    // The start has to be set before the base call, because WebMapScreen::viewWillAppear() builds
    // the address through pagePath() and loads it at once.
    const VornSessionCenter& session = VornSessionCenter::defaultCenter();
    startLatitude_ = storedCoordinate(session.getCurrentLocationLatitude());
    startLongitude_ = storedCoordinate(session.getCurrentLocationLongitude());
    WebMapScreen::viewWillAppear(animated);
}

std::string VornWebAppMap_Navigation_ViewController::pagePath() const {
    if (mapNavigationType_ == 1) {
        return platform::format("/map/3_1.html?origin=%lf,%lf&destination=%lf,%lf", startLatitude_,
                                startLongitude_, endLatitude_, endLongitude_);
    }
    // The address goes in as one query value, so its "&" or "=" cannot start parameters of their own.
    return platform::format("/map/Ngation.html?startPoit=%lf,%lf&endPoit=%lf,%lf&address=%@", startLatitude_,
                            startLongitude_, endLatitude_, endLongitude_,
                            platform::escapeQueryValue(platform::stringForKey(dataInfo_, "address")));
}

void VornWebAppMap_Navigation_ViewController::registerHandlers(platform::WebView& webView) {
    webView.registerBridgeHandler("mapNavigationDidFinish", [this](const std::string& data) {
        platform::logFormat("mapNavigationDidFinish called: %@", data);
        mapNavigationDidFinish();
        return std::string("Response from mapNavigationDidFinish");
    });
    webView.registerBridgeHandler("mapNavigationDidFail", [this](const std::string& data) {
        platform::logFormat("mapNavigationDidFail called: %@", data);
        mapNavigationDidFail();
        return std::string("Response from mapNavigationDidFail");
    });
}

void VornWebAppMap_Navigation_ViewController::mapNavigationDidFinish() {
    platform::logLine("mapNavigationDidFinish");
    fadeNavigatingItem(rightItem_);
}

void VornWebAppMap_Navigation_ViewController::mapNavigationDidFail() {
    platform::logLine("mapNavigationDidFail");
    showNavigatingText(rightItem_, languageText("NAVIGATING_ERROR_STRING"));
}

void VornWebAppMap_Navigation_ViewController::pageDidFail() {
    // The perform is registered under this screen as its target, which is how cancelPerforms(this)
    // in viewDidDisappear() finds it and drops it.
    platform::RunLoop::main().performAfter(this, "hideLoading", platform::Duration(kErrorTextDelay), [this] {
        showNavigatingText(rightItem_, languageText("NAVIGATING_ERROR_STRING"));
    });
}

void VornWebAppMap_Navigation_ViewController::viewWillDisappear(bool animated) {
    WebMapScreen::viewWillDisappear(animated);
    // Reloading makes the page start over, so the script state of the route just left does not run
    // on.
    webView()->reload();
}

// A screen that has gone is never called: the pending error text is dropped with the web view's link.
void VornWebAppMap_Navigation_ViewController::viewDidDisappear(bool animated) {
    WebMapScreen::viewDidDisappear(animated);
    platform::RunLoop::main().cancelPerforms(this);
    // Detaching is undone at the next appearance: WebMapScreen::viewWillAppear() sets the delegate
    // again and puts the web view back when it has no superview.
    webView()->setDelegate(nullptr);
    webView()->removeFromSuperview();
}

}  // namespace vorn
