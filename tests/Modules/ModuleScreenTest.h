// A fixture for module screens: a fresh application and main screen, a small project bundle with the
// language texts the screens use, and a screen context built from a fixture description with every
// screen registered, as the runtime starts them. Screens are shown at the root of a navigation stack in
// the key window, as a tab would show them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Shell/AllScreens.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {

using platform::Dictionary;

class ModuleScreenTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        platform::Application::shared().reset();
        platform::Screen::main().reset();
        platform::writePropertyList(bundle_.file("multilanguage-chn_simplify.plist"), languageTexts());
        platform::writePropertyList(bundle_.file("config.plist"), Dictionary::object());
        useBundle(bundle_.path());
        context_ = std::make_shared<screens::ScreenContext>();
        registerAllScreens(context_->screenRegistry());
        registerAllCells(context_->cellRegistry());
        installed_ = std::make_unique<screens::ScopedScreenContext>(context_);
    }
    void TearDown() override {
        navigation_.reset();
        window_.reset();
        installed_.reset();
        platform::Application::shared().reset();
        EnvironmentTest::TearDown();
    }

    virtual Dictionary languageTexts() const {
        return {{"CONFIRM_STRING", "确定"},
                {"NO_DATA_STRING", "暂无数据"},
                {"BACK_STRING", "返回"},
                {"LOADING_STRING", "加载中..."},
                {"LOADING_ERROR_STRING", "加载失败"}};
    }

    // Parses a data description as start-up does and puts it in the context.
    void installDescription(const Dictionary& data) {
        bundle_.write("projectinfo.bundle/doc/data.info", data.dump());
        context_->setDataInfo(VornProjectInfoParser::parseDataInfo());
    }

    // The screen the class name creates, at the root of a navigation stack in the key window; `prepare`
    // hands it what its opener would before it is shown.
    template <typename Screen>
    std::shared_ptr<Screen> showScreen(const std::string& className,
                                       const std::function<void(Screen&)>& prepare = {}) {
        auto screen = std::dynamic_pointer_cast<Screen>(context_->screenRegistry().create(className));
        if (!screen) {
            ADD_FAILURE() << className << " is not registered as that kind of screen";
            return nullptr;
        }
        if (prepare) {
            prepare(*screen);
        }
        navigation_ = std::make_shared<platform::NavigationController>(screen);
        window_ = std::make_shared<platform::Window>();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        return screen;
    }

    template <typename Screen>
    void registerScreen(const std::string& className) {
        context_->screenRegistry().registerClass(className, [] { return std::make_shared<Screen>(); });
    }

    platform::ViewController* topScreen() const {
        return navigation_ ? navigation_->topViewController() : nullptr;
    }

    // The alert on display, if any.
    platform::AlertView* visibleAlert() const {
        if (!window_) {
            return nullptr;
        }
        for (platform::View* view : platform::findViewsByKind(*window_, "AlertView")) {
            auto* alert = dynamic_cast<platform::AlertView*>(view);
            if (alert != nullptr && alert->isVisible()) {
                return alert;
            }
        }
        return nullptr;
    }

    void advance(double seconds) { clock().advance(platform::Duration(seconds)); }

    // From here on there is no database, as when none can be opened at the run's first open: the data
    // folder's Documents becomes a plain file (what it held is moved aside), so no connection opens, the
    // run counts as one without a database, and the accessors that hold a connection lose it.
    void loseTheDatabase() {
        std::filesystem::rename(data_.file("Documents"), data_.file("Documents.aside"));
        data_.write("Documents", "not a folder");
        platform::markUnusableForTheRun(DB::databasePath());
        for (BaseDao* accessor : std::initializer_list<BaseDao*>{
                 &VornCartDao::sharedDao(), &VornStoreDao::sharedDao(), &VornLotteryDao::sharedDao(),
                 &VornMessageDao::sharedDao(), &chat::XMPPMessageService::sharedService()}) {
            accessor->setDb(nullptr);
        }
    }

    // The class the login prompt presented from the window's root stands for; empty when none shows.
    std::string presentedLogin() const {
        const auto& presented = window_->rootViewController()->presentedViewController();
        const auto* stack = dynamic_cast<platform::NavigationController*>(presented.get());
        const auto* login =
            stack ? dynamic_cast<const screens::ClassNamedScreen*>(stack->topViewController()) : nullptr;
        return login ? login->screenClassName() : std::string();
    }

    std::shared_ptr<screens::ScreenContext> context_;
    std::shared_ptr<platform::NavigationController> navigation_;
    std::shared_ptr<platform::Window> window_;

  private:
    std::unique_ptr<screens::ScopedScreenContext> installed_;
};

}  // namespace vorn::testing
