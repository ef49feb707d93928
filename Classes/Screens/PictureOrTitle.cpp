/*
 * Gives a button either its picture or a short text for one control state, with the text looked up
 * by key first.
 */
#include "Classes/Screens/PictureOrTitle.h"

#include <string>

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/UI/Font.h"

namespace vorn::screens {
namespace {

// Two characters fit a 30-point button at this size.
constexpr double kTitleSize = 13;

std::string titleText(ButtonTitle title) {
    std::string text = languageText(title.key);
    return text.empty() ? std::string(title.fallback) : text;
}

}  // namespace

void showPictureOrTitle(platform::Button& button, platform::ImagePtr picture, ButtonTitle title,
                        unsigned state) {
    // Read before the move below, which empties `picture`.
    const bool shown = picture != nullptr;
    button.setImage(std::move(picture), state);
    // The empty string clears a title set by an earlier call without a picture.
    button.setTitle(shown ? std::string() : titleText(title), state);
    if (!shown) {
        button.titleLabel().setFont(platform::Font::systemFont(kTitleSize));
    }
}

}  // namespace vorn::screens
