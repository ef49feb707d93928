/*
 * Works out which screen or layer waits for the person and puts it in words: a noun, what it holds
 * and the console commands that answer it. A lookup for the whole window asks the top screen
 * first, then the window's layers from the front backwards; a lookup for one view tries the camera
 * reader, the full-screen player and then the top screen. Both rely on the same test of a screen's
 * type, and an empty result means nothing recognised is waiting. Putting a route URL into words
 * stands apart from this and needs only the URL.
 */
#include "apps/vornia/Runtime/HandOffScreens.h"

#include "Library/RShareKit/Sharer/Microblog/OAuthAuthorizePage.h"
#include "Platform/Device/UrlComponents.h"
#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Sdk/BarcodeReaderController.h"
#include "Platform/Sdk/MailComposeViewController.h"
#include "Platform/Sdk/MessageComposeViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/MoviePlayerController.h"
#include "Platform/UI/OutsideApplications.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/FingerPlace.h"
#include "apps/vornia/Runtime/ScreenNavigation.h"

namespace vorn::runtime {
namespace {

// Walks from the view itself up through its superviews. A reader view whose reader() is null is
// passed over and the walk goes on, so a result has a reader behind it.
const platform::BarcodeReaderView* enclosingReader(const platform::View& view) {
    for (const platform::View* up = &view; up != nullptr; up = up->superview()) {
        if (const auto* reader = dynamic_cast<const platform::BarcodeReaderView*>(up);
            reader && reader->reader()) {
            return reader;
        }
    }
    return nullptr;
}

// "tap 取消" for each button a finger reaches over the reader, as `tap` names it.
std::vector<std::string> buttonsOver(platform::Window& window, const platform::View& reader) {
    std::vector<std::string> taps;
    for (const platform::View* button :
         platform::findViews(window, [&window, &reader](const platform::View& view) {
             // A button counts only when it is visible, lies outside the reader's own views and
             // has some part left that a finger can reach, so the answer offers no tap on a
             // covered button.
             return dynamic_cast<const platform::Button*>(&view) != nullptr && view.isVisibleInTree() &&
                    !view.isDescendantOf(reader) && !reachablePart(window, view).reachable.isEmpty();
         })) {
        const std::string& text = button->displayedText();
        // A button without text is named by its picture in brackets: a picture named close gives
        // "tap [close]".
        taps.push_back("tap " + (text.empty() ? "[" + button->pictureName() + "]" : text));
    }
    return taps;
}

// The player that `view` is part of, while it shows full screen with the device held landscape: turned
// upright, the screen takes the player back.
const platform::MoviePlayerView* enclosingFullScreenPlayer(const platform::View& view) {
    // Held upright, the result is null even for a full-screen player, since "rotate portrait"
    // would then change nothing.
    if (!platform::isLandscape(platform::Device::currentDevice().orientation())) {
        return nullptr;
    }
    for (const platform::View* up = &view; up != nullptr; up = up->superview()) {
        if (const auto* shown = dynamic_cast<const platform::MoviePlayerView*>(up);
            shown && shown->player() && shown->player()->isFullscreen()) {
            return shown;
        }
    }
    return nullptr;
}

HandOffScreen fullScreenPlayer() {
    return HandOffScreen{"the player in full screen", "", "rotate portrait"};
}

// A place of the navigation application's route: "{{我的位置}}" (a name it looks up), or
// "latlng:LAT,LNG|destination_region=NAME" (a position, with the name it shows for it).
std::string placeInWords(const std::string& place) {
    constexpr std::string_view kPosition = "latlng:";
    constexpr std::string_view kRegion = "|destination_region=";
    if (!place.starts_with(kPosition)) {
        // The braces are cut by bytes: in UTF-8 "{{我的位置}}" has 16, and substr(2, 12) keeps the 12
        // of the name. The size check leaves a bare "{{}}" as it stands rather than quoting an
        // empty name.
        const bool lookedUp = place.starts_with("{{") && place.ends_with("}}") && place.size() > 4;
        return platform::quotedText(lookedUp ? place.substr(2, place.size() - 4) : place);
    }
    const std::size_t region = place.find(kRegion);
    // In "latlng:30.259000,120.164000|destination_region=NAME" the prefix takes 7 bytes and the
    // region mark stands at 27, so the position is the 20 bytes between them. Without a region it
    // runs to the end and is given unquoted.
    const std::string position = place.substr(
        kPosition.size(), region == std::string::npos ? std::string::npos : region - kPosition.size());
    return region == std::string::npos
               ? position
               : platform::quotedText(place.substr(region + kRegion.size())) + " (" + position + ")";
}

}  // namespace

std::optional<std::string> navigationTrip(std::string_view url) {
    const auto parts = platform::UrlComponents::parse(url);
    if (!parts || parts->scheme != platform::kBaiduMapScheme || parts->host != "map" ||
        parts->path != "/direction") {
        return std::nullopt;
    }
    const auto values = parts->queryValues();
    const auto origin = values.find("origin");
    const auto destination = values.find("destination");
    // A trip needs both ends. The mode may be missing, and the text then stops after the
    // destination.
    if (origin == values.end() || destination == values.end()) {
        return std::nullopt;
    }
    const auto mode = values.find("mode");
    return placeInWords(origin->second) + " to " + placeInWords(destination->second) +
           (mode == values.end() ? "" : ", " + mode->second);
}

std::string HandOffScreen::opened() const {
    return "opened " + noun + (content.empty() ? "" : ": " + content) + " (it waits for " + answers + ")";
}

// The type of the screen decides, one cast after another; a screen that matches none gives an
// empty result.
std::optional<HandOffScreen> handOffScreen(const platform::ViewController& screen) {
    if (const auto* message = dynamic_cast<const platform::MessageComposeViewController*>(&screen)) {
        return HandOffScreen{"the text-message composer", platform::quotedText(message->body()),
                             "compose sent|failed|cancelled"};
    }
    if (const auto* mail = dynamic_cast<const platform::MailComposeViewController*>(&screen)) {
        const platform::ComposedMail& composed = mail->mail();
        // Recipients a and b add " to a, b" after the quoted subject; with none, the subject
        // stands alone.
        const std::string to =
            composed.recipients.empty() ? "" : " to " + platform::join(composed.recipients, ", ");
        return HandOffScreen{"the mail composer", platform::quotedText(composed.subject) + to,
                             "compose sent|saved|failed|cancelled"};
    }
    if (const auto* picker = dynamic_cast<const platform::ImagePickerController*>(&screen)) {
        const bool camera = picker->sourceType() == platform::ImagePickerSource::Camera;
        return HandOffScreen{camera ? "the camera" : "the photo album's picture picker", "",
                             "pick FILE|cancel"};
    }
    if (const auto* login = dynamic_cast<const sharekit::OAuthAuthorizePage*>(&screen)) {
        return HandOffScreen{"the " + login->title() + " login page", "", "microblog allow|deny|cancel"};
    }
    // The view must be loaded before loadedView() is dereferenced, and it must lie on a window, as
    // the buttons over the reader are searched for there.
    if (dynamic_cast<const platform::BarcodeReaderController*>(&screen) != nullptr && screen.isViewLoaded()) {
        platform::Window* window = screen.loadedView()->window();
        return window ? handOffReader(*window, *screen.loadedView()) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<HandOffScreen> handOffReader(platform::Window& window, const platform::View& view) {
    const platform::BarcodeReaderView* reader = enclosingReader(view);
    if (reader == nullptr) {
        return std::nullopt;
    }
    // Scanning can be offered without any button; each reachable one adds a further ", or tap
    // ...".
    std::vector<std::string> answers{"scan FILE"};
    std::ranges::move(buttonsOver(window, *reader), std::back_inserter(answers));
    return HandOffScreen{"the camera reader", "", platform::join(answers, ", or ")};
}

std::optional<HandOffScreen> handOffCovering(platform::Window& window, const platform::View& view) {
    if (auto reader = handOffReader(window, view)) {
        return reader;
    }
    if (enclosingFullScreenPlayer(view) != nullptr) {
        return fullScreenPlayer();
    }
    platform::ViewController* top = topScreen(window);
    // The top screen answers only for views inside its own tree, so a view elsewhere on the window
    // is not taken for part of a composer or picker.
    if (top == nullptr || !top->isViewLoaded() || !view.isDescendantOf(*top->view())) {
        return std::nullopt;
    }
    return handOffScreen(*top);
}

std::optional<HandOffScreen> handOffInFront(platform::Window& window) {
    if (platform::ViewController* top = topScreen(window)) {
        if (auto screen = handOffScreen(*top)) {
            return screen;
        }
    }
    // The reader and a player turned full screen lie on the window over the screens.
    const auto& layers = window.subviews();
    // Goes from the last subview, the one in front, to the first. A layer's superview is the
    // window, so the upward search finds a reader or player here only where the layer is itself
    // one.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if ((*layer)->isVisibleInTree()) {
            if (auto covering = handOffCovering(window, **layer)) {
                return covering;
            }
        }
    }
    return std::nullopt;
}

}  // namespace vorn::runtime
