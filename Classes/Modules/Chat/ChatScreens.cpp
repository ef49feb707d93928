/*
 * Ties the chat view controller to its class name in the given registry; code asking for the
 * screen must use this exact string.
 */
#include "Classes/Modules/Chat/ChatScreens.h"

#include "Classes/Modules/Chat/Online_ChatLayout1ViewController.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {

void registerChatScreens(platform::ScreenRegistry& registry) {
    screens::registerScreen<chat::Online_ChatLayout1ViewController>(registry,
                                                                    "Online_ChatLayout1ViewController");
}

}  // namespace vorn
