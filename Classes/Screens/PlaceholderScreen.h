// The stand-in for a screen this application has no class for: the project description names a module
// and layout the application does not have (a mistyped `sysTabName`, say), or names no screen at all.
// Titled like its entry, it says which screen is missing and, for an entry of the description, the
// entry's `sysTabName` and layout, so whoever made the project can mend it. It is never registered under
// a class name and answers none of the optional screen operations, so the shell treats its entry as
// having no screen everywhere but on display.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

// What the description's entry that named the missing screen says of it.
struct NamingEntry {
    std::string sysTabName;
    // The layout the class name was formed with, when it reads from it.
    std::optional<std::string> layout;
};

class PlaceholderScreen : public platform::ViewController {
  public:
    PlaceholderScreen(std::string className, const std::string& title,
                      std::optional<NamingEntry> entry = std::nullopt);

    const std::string& awaitedClassName() const { return awaitedClassName_; }
    const std::shared_ptr<platform::Label>& messageLabel() const { return messageLabel_; }

    void loadView() override;

  private:
    std::string message() const;

    std::string awaitedClassName_;
    std::optional<NamingEntry> entry_;
    std::shared_ptr<platform::Label> messageLabel_;
};

// The screen registered under `className`, or a placeholder titled `title` when there is none.
std::shared_ptr<platform::ViewController> createScreenOrPlaceholder(std::string_view className,
                                                                    const std::string& title);
// The screen of the entry's "Controller" class, or a placeholder titled like the entry that names the
// entry's `sysTabName` and layout.
std::shared_ptr<platform::ViewController> createEntryScreenOrPlaceholder(const ControllerInfo& entry);

}  // namespace vorn::screens
