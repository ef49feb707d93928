// The stand-in for a module screen no module has registered yet: titled like its entry, it says which
// screen is still to come. It is never registered under a class name and answers none of the optional
// screen operations, so the shell treats its entry as having no screen everywhere but on display.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

class PlaceholderScreen : public platform::ViewController {
  public:
    PlaceholderScreen(std::string className, const std::string& title);

    const std::string& awaitedClassName() const { return awaitedClassName_; }
    const std::shared_ptr<platform::Label>& messageLabel() const { return messageLabel_; }

    void loadView() override;

  private:
    std::string awaitedClassName_;
    std::shared_ptr<platform::Label> messageLabel_;
};

// The screen registered under `className`, or a placeholder titled `title` when there is none.
std::shared_ptr<platform::ViewController> createScreenOrPlaceholder(std::string_view className,
                                                                    const std::string& title);

}  // namespace vorn::screens
