// A console on a fresh application, the device held upright, whose key window shows the screen a test
// gives it; `run` answers what the console printed for one command line. No other application holds
// anything handed to it (a payment, a message to WeChat or QQ), so none is in front.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/Console.h"
#include "tests/Support/TempFolder.h"

namespace vorn::runtime {

class ConsoleFixture : public vorn::testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        resetSharedServices();
    }
    void TearDown() override {
        resetSharedServices();
        EnvironmentTest::TearDown();
    }

    void showInKeyWindow(std::shared_ptr<platform::ViewController> root) {
        window_ = std::make_shared<platform::Window>();
        window_->setRootViewController(std::move(root));
        window_->makeKeyAndVisible();
    }

    static void resetSharedServices() {
        platform::Application::shared().reset();
        platform::Device::currentDevice().reset();
        platform::AlipaySDK::defaultService().reset();
        platform::WeChatApi::shared().reset();
        platform::QQApi::shared().reset();
    }

    std::string run(std::string_view line) {
        out_.str("");
        console_.execute(line);
        return out_.str();
    }

    std::ostringstream out_;
    Console console_{out_};
    std::shared_ptr<platform::Window> window_;
};

}  // namespace vorn::runtime
