/*
 * Builds small views for topic rows with their fixed texts and colours already set. Each function
 * only creates and returns its view; the caller adds it to a superview and keeps what it needs to
 * change later.
 */
#include "Classes/Modules/Community/ForumRowParts.h"

#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/Labels.h"

namespace vorn::community {

std::shared_ptr<platform::Label> makePinnedMark(const platform::Rect& frame) {
    auto mark = screens::makeLabel(frame, 11, platform::Color::white());
    mark->setText("置顶");
    mark->setTextAlignment(platform::TextAlignment::Center);
    mark->setBackgroundColor(screens::colorOfText("#ff6000"));
    // Text and colours never depend on the topic, so a row only has to switch the mark's
    // visibility.
    mark->setHidden(true);
    return mark;
}

std::shared_ptr<platform::Label> makeCountCaption(const platform::Rect& frame) {
    auto caption = screens::makeLabel(frame, 11, screens::colorOfText("#808080"));
    caption->setText("人气");
    return caption;
}

std::shared_ptr<platform::ImageView> makeCountPicture(const platform::Rect& frame, const char* picture) {
    auto view = std::make_shared<platform::ImageView>(frame);
    view->setImage(platform::Image::named(picture));
    return view;
}

// Takes the colour as text such as "#d1d1d1", so that neighbouring lines can differ in shade.
std::shared_ptr<platform::View> makeSeparator(const platform::Rect& frame, const char* colour) {
    auto line = std::make_shared<platform::View>(frame);
    line->setBackgroundColor(screens::colorOfText(colour));
    return line;
}

}  // namespace vorn::community
