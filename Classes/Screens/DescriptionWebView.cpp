/*
 * Finishes the display of a loaded HTML description and decides where its links open.
 */
#include "Classes/Screens/DescriptionWebView.h"

#include "Classes/Screens/FrameEdits.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::screens {

void showLoadedDescription(platform::WebView& webView) {
    platform::Animation::animate(platform::Duration(0.3), [&webView] { webView.setAlpha(1); });
    // The content height is known only to the scroll view inside the web view, so it is searched
    // for among the subviews; if none is found, the height stays as it was.
    for (const auto& subview : webView.subviews()) {
        if (auto* scroll = dynamic_cast<platform::ScrollView*>(subview.get())) {
            scroll->setBounces(false);
            setHeight(webView, scroll->contentSize().height);
        }
    }
    webView.setBackgroundColor(platform::Color::clear());
}

bool loadsInPlace(std::string_view url) {
    platform::Application& application = platform::Application::shared();
    // An empty address skips the system and loads in place.
    if (!url.empty() && application.canOpenURL(url)) {
        application.openURL(url);
        return false;
    }
    return true;
}

}  // namespace vorn::screens
