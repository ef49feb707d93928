// A fixture for the map screens: the module-screen fixture with the map texts, a map engine started with
// a valid key (so the map service answers), the map service and the outside map applications put back
// to their first state, and screens opened after their inputs were set, as an opener does.
#pragma once

#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Device/MapsApplication.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/MapEngineManager.h"
#include "Platform/Sdk/MapServiceBackend.h"
#include "tests/Modules/DeviceTest.h"
#include "tests/Modules/ModuleScreenTest.h"

namespace vorn::testing {

class MapScreenTest : public ModuleScreenTest {
  protected:
    void SetUp() override {
        ModuleScreenTest::SetUp();
        platform::LocationServices::shared().reset();
        platform::MapServiceBackend::shared().reset();
        platform::MapsApplication::shared().reset();
        ASSERT_TRUE(engine_.start(kTestMapAccessKey, nullptr));
    }
    void TearDown() override {
        platform::MapServiceBackend::shared().reset();
        platform::MapsApplication::shared().reset();
        ModuleScreenTest::TearDown();
    }

    Dictionary languageTexts() const override {
        Dictionary texts = ModuleScreenTest::languageTexts();
        texts["MY_LOCATION_STRING"] = "我的位置";
        texts["NAVIGATING_STRING"] = "导航中";
        texts["NAVIGATING_ERROR_STRING"] = "导航失败";
        texts["ADDRESS_STRING"] = "地址";
        texts["POSTCODE_STRING"] = "邮编";
        texts["EMAIL_STRING"] = "邮箱";
        texts["COMPANY_TELEPHONE_STRING"] = "电话";
        texts["FAX_STRING"] = "传真";
        texts["APP_NO_NETWORK_STRING"] = "网络不可用";
        return texts;
    }

    // The stored position of the map service, as the location manager writes it.
    static void storePosition(double latitude, double longitude) {
        VornSessionCenter::defaultCenter().saveCurrentLocationLatitude(latitude);
        VornSessionCenter::defaultCenter().saveCurrentLocationLongitude(longitude);
    }

    template <typename Screen>
    std::shared_ptr<Screen> create(const std::string& className) {
        return std::dynamic_pointer_cast<Screen>(context_->screenRegistry().create(className));
    }

    // Shows the screen at the root of a navigation stack in the key window.
    void open(const std::shared_ptr<platform::ViewController>& screen) {
        navigation_ = std::make_shared<platform::NavigationController>(screen);
        window_ = std::make_shared<platform::Window>();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        screen->view();
    }

    static void drain() {
        while (platform::RunLoop::main().runOnce()) {
        }
    }

    platform::MapEngineManager engine_;
};

}  // namespace vorn::testing
