#include "Classes/Screens/PlaceholderScreen.h"

#include "Classes/Screens/ScreenFactory.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Screen.h"

namespace vorn::screens {
namespace {

constexpr double kMessageInset = 20;
constexpr double kMessageHeight = 60;

}  // namespace

PlaceholderScreen::PlaceholderScreen(std::string className, const std::string& title)
    : awaitedClassName_(std::move(className)) {
    setTitle(title);
}

void PlaceholderScreen::loadView() {
    auto view = std::make_shared<platform::View>(platform::Screen::main().bounds());
    view->setBackgroundColor(platform::Color::white());
    const platform::Rect area = view->bounds();
    messageLabel_ =
        std::make_shared<platform::Label>(platform::Rect(kMessageInset, (area.height() - kMessageHeight) / 2,
                                                         area.width() - 2 * kMessageInset, kMessageHeight));
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setTextAlignment(platform::TextAlignment::Center);
    messageLabel_->setText(awaitedClassName_.empty()
                               ? std::string("This screen is still to come")
                               : platform::format("The screen %@ is still to come", awaitedClassName_));
    view->addSubview(messageLabel_);
    setView(std::move(view));
}

std::shared_ptr<platform::ViewController> createScreenOrPlaceholder(std::string_view className,
                                                                    const std::string& title) {
    if (auto screen = createScreen(className)) {
        return screen;
    }
    return std::make_shared<PlaceholderScreen>(std::string(className), title);
}

}  // namespace vorn::screens
