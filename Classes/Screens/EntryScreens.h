// Handing a module screen what it needs: its controller-info dictionary and its container, each only
// when the screen answers the operation.
#pragma once

#include <memory>

#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

void sendControllerInfo(platform::ViewController& screen, const ControllerInfo& info);
void sendContainer(platform::ViewController& screen,
                   const std::shared_ptr<platform::ViewController>& container);

// The screen of the entry's "Controller" class, handed the entry and `container`; when the application
// has no such class, or the entry names none, the placeholder that says so.
std::shared_ptr<platform::ViewController> createEntryScreen(
    const ControllerInfo& entry, const std::shared_ptr<platform::ViewController>& container);

// Whether the entry's screen is pushed with the tab bar hidden: chat screens and web links.
bool hidesBarWhenOpened(const ControllerInfo& entry);

// Tells the stack's delegate of the root screen it starts with, as it hears of every later screen: the
// platform's stacks announce only the screens they change to.
void announceRootScreen(platform::NavigationController& navigation);

}  // namespace vorn::screens
