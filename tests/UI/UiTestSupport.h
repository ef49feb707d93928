// A fixture for the UI tests: a fresh application and main screen, the main loop on a manual clock,
// and helpers to show a screen in a key window and to let time pass.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {

class UiTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        platform::Application::shared().reset();
        platform::Screen::main().reset();
    }
    void TearDown() override {
        platform::Application::shared().reset();
        EnvironmentTest::TearDown();
    }

    std::shared_ptr<platform::Window> showInKeyWindow(std::shared_ptr<platform::ViewController> root) {
        auto window = std::make_shared<platform::Window>();
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        return window;
    }

    // Lets `seconds` pass on the main loop's clock, firing what falls due and what is posted.
    void advance(double seconds) { clock().advance(platform::Duration(seconds)); }
};

// A screen that writes its life-cycle calls into a shared journal as "name:call".
class RecordingScreen : public platform::ViewController {
  public:
    RecordingScreen(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {
        setTitle(name_);
    }
    ~RecordingScreen() override { note("gone"); }

    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }

  private:
    void note(const char* call) { journal_.push_back(name_ + ":" + call); }

    std::string name_;
    std::vector<std::string>& journal_;
};

}  // namespace vorn::testing
