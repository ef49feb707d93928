/*
 * Values are kept in one map per property, keyed by the state flags, and every read goes through
 * one lookup with the same fallbacks. Pictures pass through the shrinking step both when they are
 * set and again at layout, since the bounds may not be known or final at the first.
 */
#include "Platform/UI/Button.h"

#include "Platform/UI/PictureDecoding.h"

namespace vorn::platform {

Button::Button(ButtonType type, const Rect& frame)
    : Control(frame), type_(type), titleLabel_(std::make_shared<Label>()) {
    titleLabel_->setFont(Font::systemFont(type == ButtonType::System ? 15 : 18));
    titleLabel_->setTextAlignment(TextAlignment::Center);
}

// Highlighted and selected (5) tries 5, then 4, then 0. Selected and disabled (6) tries 6 and then
// 0, so a value stored for selected alone (4) is not used there.
template <typename T>
T Button::lookup(const std::map<unsigned, T>& values, unsigned state, T fallback) {
    // The exact state, then the state without highlight, then normal: as the platform falls back.
    for (const unsigned candidate : {state, state & ~ControlState::Highlighted, ControlState::Normal}) {
        // A stored empty title or null picture counts as found and hides the normal one.
        if (const auto found = values.find(candidate); found != values.end()) {
            return found->second;
        }
    }
    return fallback;
}

void Button::setTitle(std::string title, unsigned state) {
    titles_[state] = std::move(title);
    // The label takes the title of the current state, which need not be the one just stored.
    titleLabel_->setText(currentTitle());
}

void Button::setTitleColor(const Color& color, unsigned state) {
    titleColors_[state] = color;
}

void Button::setImage(ImagePtr image, unsigned state) {
    images_[state] = fitted(std::move(image));
}

void Button::setBackgroundImage(ImagePtr image, unsigned state) {
    backgroundImages_[state] = fitted(std::move(image));
}

// Goes through the pictures of all states, not just the visible one, and replaces them in the
// maps, so the button drops its hold on each larger original that was shrunk.
void Button::layoutSubviews() {
    for (auto* pictures : {&images_, &backgroundImages_}) {
        for (auto& [state, picture] : *pictures) {
            picture = fitted(picture);
        }
    }
}

// Neither an image (drawn within the bounds) nor a background (stretched over them) is drawn larger than
// the bounds, so a picture covering them in pixels looks the same.
ImagePtr Button::fitted(ImagePtr picture) const {
    return shrinkPictureShowing(picture, *this, bounds().size);
}

std::string Button::titleForState(unsigned state) const {
    return lookup(titles_, state, std::string());
}

Color Button::titleColorForState(unsigned state) const {
    const Color fallback = type_ == ButtonType::System ? Color::rgba(0, 0.478, 1) : Color::white();
    return lookup(titleColors_, state, fallback);
}

ImagePtr Button::imageForState(unsigned state) const {
    return lookup(images_, state, ImagePtr());
}

ImagePtr Button::backgroundImageForState(unsigned state) const {
    return lookup(backgroundImages_, state, ImagePtr());
}

// The image wins over the background; the name is empty when the current state has neither.
std::string Button::pictureName() const {
    if (const ImagePtr image = currentImage()) {
        return image->name();
    }
    const ImagePtr background = currentBackgroundImage();
    return background ? background->name() : std::string();
}

}  // namespace vorn::platform
