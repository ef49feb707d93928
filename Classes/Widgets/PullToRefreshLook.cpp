#include "Classes/Widgets/PullToRefreshLook.h"

#include <numbers>

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Image.h"

namespace vorn::refresh {

using platform::Rect;

std::string updateStamp() {
    return platform::format(languageText("UPDATE_TIME_STRING_TEMPLATE"), platform::currentDateText());
}

std::shared_ptr<platform::Label> makePromptLabel(const Rect& frame, double fontSize) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::boldSystemFont(fontSize));
    label->setTextColor(platform::Color::white());
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(platform::Color::clear());
    return label;
}

std::shared_ptr<platform::ImageView> makeArrow(const Rect& frame) {
    auto arrow = std::make_shared<platform::ImageView>(frame);
    arrow->setImage(platform::Image::named("pull.png", frame.size));
    return arrow;
}

std::shared_ptr<platform::ActivityIndicatorView> makeSpinner(const Rect& frame) {
    auto spinner = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::White);
    spinner->setFrame(frame);
    return spinner;
}

void turnArrow(platform::View& arrow, double degrees, double seconds) {
    const auto rotation = platform::Transform::rotation(degrees * std::numbers::pi / 180);
    platform::Animation::animate(platform::Duration(seconds),
                                 [&arrow, rotation] { arrow.setTransform(rotation); });
}

}  // namespace vorn::refresh
