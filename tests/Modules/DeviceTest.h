// A fixture for the device services: a fresh data folder and bundle, a test HTTP server, the device's
// stand-ins put back to their first state, and helpers to write the bundle's property lists.
#pragma once

#include <functional>
#include <string>

#include "Platform/Device/LocationServices.h"
#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/Sdk/MapServiceBackend.h"
#include "tests/Support/TempFolder.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

// 32 letters and digits, the form of a map access key.
inline constexpr const char* kTestMapAccessKey = "a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6";

class DeviceTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        platform::LocationServices::shared().reset();
        platform::MapServiceBackend::shared().reset();
        platform::RemoteNotifications::shared().reset();
        platform::AlipaySDK::defaultService().reset();
    }

    void writeSettings(const platform::Dictionary& settings) const { writeBundleList("Settings", settings); }
    void writeInfo(const platform::Dictionary& info) const { writeBundleList("Info", info); }

    static platform::Location fixAt(double latitude, double longitude) {
        return {{latitude, longitude}, 10, {}};
    }

    // Runs the main loop until `done` holds; fails the test when it does not within a generous while.
    static void runUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(platform::RunLoop::main().runUntil(done, platform::Duration(15.0)));
    }
    static void drain() {
        while (platform::RunLoop::main().runOnce()) {
        }
    }

    TestHttpServer server_;

  private:
    void writeBundleList(const std::string& name, const platform::Dictionary& values) const {
        ASSERT_TRUE(platform::writePropertyList(bundle_.file(name + ".plist"), values));
    }
};

}  // namespace vorn::testing
