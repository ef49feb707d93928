/*
 * Shows a page that says which screen could not be made, and provides the two functions that fall
 * back to it. Both functions ask `createScreen` first and build a placeholder only when it returns
 * nothing; the entry variant also hands over the entry's `sysTabName` and layout. The constructor
 * just stores these facts and sets the title. The text is put together by `message` when
 * `loadView` builds the label.
 */
#include "Classes/Screens/PlaceholderScreen.h"

#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Vornia_Foundation/Config/ClassNames.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Screen.h"

namespace vorn::screens {
namespace {

// Left and right margin of the label: on a view 320 wide it is 280 wide.
constexpr double kMessageInset = 20;
// Fixed height of the label, which is centred by it: on a view 480 high the label starts at (480 -
// 160) / 2 = 160.
constexpr double kMessageHeight = 160;

// The texts are the interface's language: the person who meets one is trying the project on the phone.
// The description's own key names stay as written there, so its maker finds the entry.
constexpr const char* kMissingScreen = "本应用没有这个页面：\n%@";
// Used in place of the text above when an entry came with the class name; the class name fills the
// `%@` in both.
constexpr const char* kMissingDescribedScreen = "项目描述指向的页面本应用没有：\n%@";
constexpr const char* kNoScreenNamed = "项目描述中的这一项没有指明页面";

// Starts with its own line break, so `message` can append it as it is. Without a `sysTabName` the
// layout is left out too. "shop" with layout "3" gives a new line reading
// "sysTabName：shop，layout：3".
std::string entryLine(const NamingEntry& entry) {
    if (entry.sysTabName.empty()) {
        return {};
    }
    std::string line = platform::format("\nsysTabName：%@", entry.sysTabName);
    if (entry.layout) {
        line += platform::format("，layout：%@", *entry.layout);
    }
    return line;
}

}  // namespace

// Whether `entry` is given decides the wording later: with one, the message speaks of the project
// description, without one, of the application.
PlaceholderScreen::PlaceholderScreen(std::string className, const std::string& title,
                                     std::optional<NamingEntry> entry)
    : awaitedClassName_(std::move(className)), entry_(std::move(entry)) {
    setTitle(title);
}

// An empty class name is handled first, because the other two texts need a name to fill in. The
// entry's line follows in either case, so an entry that names no screen can still be found by its
// `sysTabName`.
std::string PlaceholderScreen::message() const {
    const std::string aboutEntry = entry_ ? entryLine(*entry_) : std::string();
    if (awaitedClassName_.empty()) {
        return kNoScreenNamed + aboutEntry;
    }
    return platform::format(entry_ ? kMissingDescribedScreen : kMissingScreen, awaitedClassName_) +
           aboutEntry;
}

// Frames are computed once, from the main screen's bounds, and the message is read here, after the
// constructor has stored all it needs.
void PlaceholderScreen::loadView() {
    auto view = std::make_shared<platform::View>(platform::Screen::main().bounds());
    view->setBackgroundColor(platform::Color::white());
    const platform::Rect area = view->bounds();
    messageLabel_ =
        std::make_shared<platform::Label>(platform::Rect(kMessageInset, (area.height() - kMessageHeight) / 2,
                                                         area.width() - 2 * kMessageInset, kMessageHeight));
    // Zero lifts the limit on lines; the message has line breaks of its own and a long class name
    // may wrap.
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setTextAlignment(platform::TextAlignment::Center);
    messageLabel_->setText(message());
    view->addSubview(messageLabel_);
    setView(std::move(view));
}

std::shared_ptr<platform::ViewController> createScreenOrPlaceholder(std::string_view className,
                                                                    const std::string& title) {
    // The placeholder keeps the name after this call, so the view is copied into a string of its
    // own below.
    if (auto screen = createScreen(className)) {
        return screen;
    }
    return std::make_shared<PlaceholderScreen>(std::string(className), title);
}

std::shared_ptr<platform::ViewController> createEntryScreenOrPlaceholder(const ControllerInfo& entry) {
    const std::string className = platform::stringForKey(entry, "Controller");
    if (auto screen = createScreen(className)) {
        return screen;
    }
    const std::string sysTabName = platform::stringForKey(entry, "sysTabName");
    // The layout is read back out of the class name; when none can be read, `entryLine` names only
    // the `sysTabName`.
    return std::make_shared<PlaceholderScreen>(
        className, platform::stringForKey(entry, "Title"),
        NamingEntry{sysTabName, layoutOfControllerClassName(sysTabName, className)});
}

}  // namespace vorn::screens
