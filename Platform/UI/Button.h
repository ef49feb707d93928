// Buttons: per-state title, title colour, image and background image (normal, highlighted,
// selected, disabled; a state without its own value shows the normal one), and touch-up-inside
// actions through Control.
#pragma once

#include <map>

#include "Platform/UI/Control.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::platform {

enum class ButtonType { Custom, System };

class Button : public Control {
  public:
    explicit Button(ButtonType type = ButtonType::Custom, const Rect& frame = {});
    explicit Button(const Rect& frame) : Button(ButtonType::Custom, frame) {}

    std::string_view kind() const override { return "Button"; }
    std::string displayedText() const override { return currentTitle(); }
    std::string pictureName() const override;

    ButtonType buttonType() const { return type_; }

    void setTitle(std::string title, unsigned state = ControlState::Normal);
    void setTitleColor(const Color& color, unsigned state = ControlState::Normal);
    // A picture far larger than the button draws it is kept shrunk to what it draws once the button is
    // laid out (see `layoutSubviews`): an image within the bounds, a background stretched over them.
    void setImage(ImagePtr image, unsigned state = ControlState::Normal);
    void setBackgroundImage(ImagePtr image, unsigned state = ControlState::Normal);
    std::string titleForState(unsigned state) const;
    Color titleColorForState(unsigned state) const;
    ImagePtr imageForState(unsigned state) const;
    ImagePtr backgroundImageForState(unsigned state) const;

    // What the button shows in its current state.
    std::string currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The title's font and the label that carries it.
    Label& titleLabel() { return *titleLabel_; }
    const Label& titleLabel() const { return *titleLabel_; }
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool shows) { showsTouch_ = shows; }
    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets insets) { contentInsets_ = insets; }

    // Once laid out, its pictures are shrunk to the pixels of its bounds: a picture shared with a cache
    // (a skin or bundle picture, decoded for the whole screen) is then let go by the button.
    void layoutSubviews() override;

  private:
    // `picture` shrunk to the pixels of the bounds, or itself while the button is not laid out.
    ImagePtr fitted(ImagePtr picture) const;

    template <typename T>
    static T lookup(const std::map<unsigned, T>& values, unsigned state, T fallback);

    ButtonType type_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, ImagePtr> images_;
    std::map<unsigned, ImagePtr> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    bool showsTouch_ = false;
    EdgeInsets contentInsets_;
};

}  // namespace vorn::platform
