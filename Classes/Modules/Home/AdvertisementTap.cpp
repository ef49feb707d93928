/*
 * Reads the type number of an advertisement record and hands the matching field to a link opener,
 * a text page or a picture overlay. The opener screen is used only for the text page, which is
 * pushed from it.
 */
#include "Classes/Modules/Home/AdvertisementTap.h"

#include <memory>

#include "Classes/Modules/Home/HomeOpeners.h"
#include "Classes/Modules/Home/OutsideLink.h"
#include "Classes/Modules/Home/ShowAdvertiseContentViewController.h"
#include "Classes/Modules/Home/VornAdvertiseGalleryView.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::home {
namespace {

// These numbers are the values found in the records, so they cannot be renumbered freely.
enum AdvertisementType { kLink = 1, kTextPage = 2, kFullScreenPicture = 3 };

}  // namespace

void openAdvertisement(const platform::Dictionary& advertisement, platform::ViewController& opener) {
    const platform::Dictionary& type = platform::valueForKey(advertisement, "type");
    // Checked before the conversion to a number, so a blank type never reaches the switch.
    if (platform::isBlankValue(type)) {
        return;
    }
    switch (platform::integerValue(type)) {
        case kLink:
            openOutsideLink(platform::valueForKey(advertisement, "url"));
            break;
        case kTextPage: {
            auto page = screens::createScreen("ShowAdvertiseContentViewController");
            // The factory returns a general screen; if it is not the expected type, nothing is
            // pushed. The text is set before the push, so the page has it when it loads.
            if (auto* textPage = dynamic_cast<ShowAdvertiseContentViewController*>(page.get())) {
                textPage->setAdvertiseContent(platform::stringForKey(advertisement, "text"));
                push(opener, std::move(page));
            }
            break;
        }
        case kFullScreenPicture: {
            auto overlay = std::make_shared<VornAdvertiseGalleryView>();
            overlay->configureImageUrl(platform::stringForKey(advertisement, "image"));
            overlay->show();
            break;
        }
        default:
            break;
    }
}

}  // namespace vorn::home
