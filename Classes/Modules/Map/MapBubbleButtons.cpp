/*
 * Makes square picture buttons and positions them inside a bubble whose size the caller passes in.
 * Placing keeps the size given at creation and changes only the origin, so it has to be repeated
 * whenever the bubble's size changes.
 */
#include "Classes/Modules/Map/MapBubbleButtons.h"

#include "Platform/UI/Image.h"

namespace vorn {
namespace {

constexpr double kEdgeInset = 8;
constexpr double kAboveCentre = 8;

std::shared_ptr<platform::Button> makeButton(const char* picture, double side) {
    auto button = std::make_shared<platform::Button>(platform::Rect{0, 0, side, side});
    button->setImage(platform::Image::named(picture));
    return button;
}

// In a bubble 72 high, a button 30 high gets 36 - 15 - 8 = 13 as its top.
double topInBubble(const platform::Button& button, double bubbleHeight) {
    return bubbleHeight / 2 - button.bounds().height() / 2 - kAboveCentre;
}

}  // namespace

std::shared_ptr<platform::Button> makeArrowButton(double side) {
    return makeButton("mapapi.bundle/images/icon-arrow.png", side);
}

std::shared_ptr<platform::Button> makePositionButton(double side) {
    return makeButton("mapapi.bundle/images/icon_gps.png", side);
}

// A button 30 wide in a bubble 200 wide starts at 200 - 30 - 8 = 162.
void placeOnRightEdge(platform::Button& button, double bubbleWidth, double bubbleHeight) {
    const platform::Size size = button.bounds().size;
    button.setFrame(
        {bubbleWidth - size.width - kEdgeInset, topInBubble(button, bubbleHeight), size.width, size.height});
}

void placeAtLeft(platform::Button& button, double left, double bubbleHeight) {
    const platform::Size size = button.bounds().size;
    button.setFrame({left, topInBubble(button, bubbleHeight), size.width, size.height});
}

}  // namespace vorn
