// The console's finger finds a view by the picture it shows, named as `screen` writes it.
#include <gtest/gtest.h>

#include "Platform/UI/Button.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ImageView.h"
#include "tests/Runtime/ConsoleFixture.h"

namespace vorn::runtime {
namespace {

using namespace vorn::platform;

ImagePtr picture(const std::string& name) {
    GraphicsContext context({30, 30}, false, 1);
    return context.makeImage()->withName(name);
}

class PictureTapConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        screen_ = std::make_shared<ViewController>();
        showInKeyWindow(screen_);
    }
    std::shared_ptr<Button> addButton(const Rect& frame, const std::string& pictureName, int& taps) {
        auto button = std::make_shared<Button>(frame);
        button->setImage(picture(pictureName));
        button->addTarget(this, ControlEvent::TouchUpInside, [&taps](Control&) { ++taps; });
        screen_->view()->addSubview(button);
        return button;
    }

    std::shared_ptr<ViewController> screen_;
};

TEST_F(PictureTapConsoleTest, APictureNamesTheButtonThatShowsItAndNoText) {
    int writes = 0;
    int calls = 0;
    addButton(Rect(10, 100, 40, 40), "pen.png", writes);
    addButton(Rect(60, 100, 40, 40), "phone.png", calls);

    EXPECT_EQ(run("tap [pen.png]"), "tapped [pen.png]\n");
    EXPECT_EQ(run("tap [phone.png]"), "tapped [phone.png]\n");
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(calls, 1);
    // A picture no view shows is refused; the name is no text.
    EXPECT_EQ(run("tap [camera.png]"), "error: no visible view shows the picture camera.png\n");
    EXPECT_EQ(run("tap pen.png"), "error: no visible view shows \"pen.png\"\n");
    // An image view shows a picture too; the touch goes to what takes it there.
    auto photo = std::make_shared<ImageView>(Rect(10, 200, 60, 60));
    photo->setImage(picture("tea.png"));
    screen_->view()->addSubview(photo);
    EXPECT_NE(run("tap [tea.png]").find("[tea.png]"), std::string::npos);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vorn::runtime
