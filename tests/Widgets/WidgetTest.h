// A fixture for the widget tests: a fresh application, main screen, data folder with its picture cache,
// the main loop on a manual clock, a test server serving real pictures and a fresh picture engine.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Classes/Widgets/ImageLoadCallback.h"
#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Screen.h"
#include "tests/Support/TempFolder.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

inline const platform::Color kRed = platform::Color::rgba(1, 0, 0);
inline const platform::Color kGreen = platform::Color::rgba(0, 1, 0);
inline const platform::Color kBlue = platform::Color::rgba(0, 0, 1);

// Whether two colours are alike (pictures that went through JPEG are not exact).
inline bool near(const platform::Color& seen, const platform::Color& expected) {
    return std::abs(seen.red - expected.red) < 0.1 && std::abs(seen.green - expected.green) < 0.1 &&
           std::abs(seen.blue - expected.blue) < 0.1 && std::abs(seen.alpha - expected.alpha) < 0.1;
}

// A picture of one colour.
inline platform::ImagePtr solidPicture(platform::Size size, const platform::Color& color) {
    platform::GraphicsContext context(size, false, 1);
    context.fill(platform::Rect({0, 0}, size), color);
    return context.makeImage();
}

// Writes down what a picture view reports, as "success 7" or "error 7".
class RecordingCallback final : public ImageLoadCallback {
  public:
    void loadImageSuccess(std::int32_t index) override {
        events.push_back("success " + std::to_string(index));
    }
    void loadImageError(std::int32_t index) override { events.push_back("error " + std::to_string(index)); }
    std::vector<std::string> events;
};

class WidgetTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        platform::Application::shared().reset();
        platform::Screen::main().reset();
        VornImageEngine::resetSharedEngine()->useCache();
        VornLocalManager::sharedManager().checkImageCaches();
    }
    void TearDown() override {
        platform::BackgroundQueue::global().waitUntilIdle();
        VornImageEngine::resetSharedEngine();
        platform::Application::shared().reset();
        platform::Screen::main().reset();
        EnvironmentTest::TearDown();
    }

    // Runs the main loop (not the clock) until `done` holds; fails the test when it never does.
    static void runUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(platform::RunLoop::main().runUntil(done, platform::Duration(15.0)));
    }
    // Lets the engine's pending answers and every posted task run.
    static void settle() {
        platform::RunLoop::main().runUntil(
            [] { return VornImageEngine::sharedEngine()->waitingGetCount() == 0; }, platform::Duration(15.0));
        platform::BackgroundQueue::global().waitUntilIdle();
        while (platform::RunLoop::main().runOnce()) {
        }
    }
    void advance(double seconds) { clock().advance(platform::Duration(seconds)); }

    // Serves a picture as PNG (a ".png" path) or JPEG, and answers its address.
    std::string servePicture(const std::string& path, const platform::ImagePtr& picture) {
        const bool png = path.ends_with(".png");
        server_.serve(path, png ? picture->pngData() : picture->jpegData(0.9),
                      png ? "image/png" : "image/jpeg");
        return server_.url(path);
    }
    // Serves a JPEG picture that answers only after a while: the answer of a load that a newer one
    // overtakes.
    std::string serveLatePicture(const std::string& path, const platform::ImagePtr& picture) {
        server_.serve(path,
                      Reply{200, picture->jpegData(0.9), "image/jpeg", {}, std::chrono::milliseconds(300)});
        return server_.url(path);
    }
    // The colour at the middle of a picture.
    static platform::Color middleOf(const platform::ImagePtr& picture) {
        return picture ? picture->pixelAt(picture->pixelWidth() / 2, picture->pixelHeight() / 2)
                       : platform::Color::clear();
    }
    // Puts a picture into the picture cache under `key`.
    static void cachePicture(const std::string& key, const platform::ImagePtr& picture) {
        VornLocalManager::sharedManager().saveImageToLocal(key, EncodableImage(*picture));
    }
    static bool isCached(const std::string& key) {
        return VornLocalManager::sharedManager().imageExists(key);
    }

    TestHttpServer server_;
};

}  // namespace vorn::testing
