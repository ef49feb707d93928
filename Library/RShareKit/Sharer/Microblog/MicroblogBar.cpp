/*
 * Gives a navigation bar the host's background picture, if there is one, and a white title in
 * either case.
 */
#include "Library/RShareKit/Sharer/Microblog/MicroblogBar.h"

#include "Library/RShareKit/ShareKitHost.h"

namespace vorn::sharekit {

void skinMicroblogBar(platform::NavigationBar& bar) {
    if (platform::ImagePtr background = ShareKitHost::navigationBackground()) {
        bar.setBackgroundImage(std::move(background));
    }
    bar.setTitleColor(platform::Color::white());
}

}  // namespace vorn::sharekit
