/*
 * Checks how the application's delegate is found and what it holds. AppDelegate::shared() must
 * hand out the very object installed on platform::Application, so records stored through one
 * reference are read through another. The application object is shared by the whole process, so
 * the fixture resets it after each test to keep one test's delegate out of the next.
 */
#include <gtest/gtest.h>

#include "Classes/Shell/AppDelegate.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace vorn {
namespace {

class AppDelegateTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::Application::shared().reset(); }
};

TEST_F(AppDelegateTest, SharedInstanceIsTheApplicationsDelegateAndStartsWithoutRecords) {
    platform::Application::shared().reset();
    AppDelegate& delegate = AppDelegate::shared();
    EXPECT_EQ(platform::Application::shared().delegate().get(), &delegate);
    EXPECT_EQ(&AppDelegate::shared(), &delegate);
    EXPECT_EQ(delegate.dataInfo(), nullptr);
    EXPECT_EQ(delegate.projectInfo(), nullptr);
    EXPECT_EQ(delegate.passwodInfo(), nullptr);
    EXPECT_EQ(delegate.homePageController(), nullptr);
}

TEST_F(AppDelegateTest, RecordsFilledByTheRunAreWhatEveryCallerReads) {
    // Installed before shared() is called, so that shared() has to return this object and not one
    // of its own.
    auto installed = std::make_shared<AppDelegate>();
    platform::Application::shared().setDelegate(installed);
    auto data = std::make_shared<DataInfo>();
    data->tomcatUrl = "shop.example.com";
    installed->setDataInfo(data);
    auto project = std::make_shared<ProjectInfo>();
    project->projectID = "42";
    installed->setProjectInfo(project);

    EXPECT_EQ(&AppDelegate::shared(), installed.get());
    EXPECT_EQ(AppDelegate::shared().dataInfo()->tomcatUrl, "shop.example.com");
    EXPECT_EQ(AppDelegate::shared().projectInfo()->projectID, "42");
}

TEST_F(AppDelegateTest, CurrentModuleNameOutlivesTheTextItWasGiven) {
    AppDelegate& delegate = AppDelegate::shared();
    {
        // The string dies with this block, so the later read passes only if the delegate keeps its
        // own copy of the text.
        std::string name = "Online-Chat";
        delegate.setCurrentSysTabName(name);
    }
    EXPECT_EQ(delegate.currentSysTabName(), "Online-Chat");
}

}  // namespace
}  // namespace vorn
