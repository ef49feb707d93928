// What the screen benchmarks set up before they open their screen: a small bundle of their own and a
// fresh environment with a screen context installed, as the shell installs one.
#pragma once

#include <memory>
#include <string>

#include "Classes/Modules/Chat/Online_ChatLayout1ViewController.h"
#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/Window.h"

namespace vorn::bench {

// A bundle under `bundle`: the language's texts, empty build settings and, unless `description` is null,
// the project description (doc/data.info).
void writeScreenBundle(const std::string& bundle, const platform::Dictionary& texts,
                       const platform::Dictionary& description = nullptr);

// The environment of `folder`'s bundle and data subfolders, with the application and screen made anew.
void startScreenCase(const std::string& folder);
// The same for the chat screen, its bundle holding the texts the screen shows.
void startChatScreenCase(const std::string& folder);

// The chat screen of the tab `tabId`, shown in a key window of its own under a navigation bar.
struct ShownChatScreen {
    std::shared_ptr<chat::Online_ChatLayout1ViewController> screen;
    std::shared_ptr<platform::Window> window;
};
ShownChatScreen showChatScreen(const std::string& tabId);

// Every screen and cell registered and the bundle's description read, as the shell does at start.
std::shared_ptr<screens::ScreenContext> describedContext();
// Project 9001 on an address nothing answers: for screens that read only what is stored.
std::shared_ptr<screens::ScreenContext> offlineContext();

}  // namespace vorn::bench
