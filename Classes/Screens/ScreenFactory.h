// Creating screens by class name: the shell forms a class name from a module entry and asks the
// application delegate's registry for it. A screen made this way remembers the name it was made under,
// which is how the shell recognises a screen of a given class later (the login prompt, the filter).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/ScreenRegistry.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

class ClassNamedScreen {
  public:
    virtual ~ClassNamedScreen() = default;
    const std::string& screenClassName() const { return screenClassName_; }
    void setScreenClassName(std::string name) { screenClassName_ = std::move(name); }

  private:
    std::string screenClassName_;
};

// The screen registered under the name, or none when no module registered one.
std::shared_ptr<platform::ViewController> createScreen(std::string_view className);
// Whether the screen was made under that class name. An empty name never matches.
bool isScreenOfClass(const platform::ViewController* screen, std::string_view className);

// Registers `Screen`, made fresh for every request, under the class name.
template <typename Screen>
void registerScreen(platform::ScreenRegistry& registry, std::string_view className) {
    registry.registerClass(std::string(className), [] { return std::make_shared<Screen>(); });
}

}  // namespace vorn::screens
