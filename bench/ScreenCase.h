// What the screen benchmarks set up before they open their screen: a small bundle of their own and a
// fresh environment with a screen context installed, as the shell installs one.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Value.h"

namespace vorn::bench {

// A bundle under `bundle`: the language's texts, empty build settings and, unless `description` is null,
// the project description (doc/data.info).
void writeScreenBundle(const std::string& bundle, const platform::Dictionary& texts,
                       const platform::Dictionary& description = nullptr);

// The environment of `folder`'s bundle and data subfolders, with the application and screen made anew.
void startScreenCase(const std::string& folder);

// Every screen and cell registered and the bundle's description read, as the shell does at start.
std::shared_ptr<screens::ScreenContext> describedContext();
// Project 9001 on an address nothing answers: for screens that read only what is stored.
std::shared_ptr<screens::ScreenContext> offlineContext();

}  // namespace vorn::bench
