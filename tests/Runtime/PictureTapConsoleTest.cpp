// The console's finger finds a view by the picture it shows, named as `screen` writes it.
#include <gtest/gtest.h>

#include <utility>

#include "Platform/UI/Button.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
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

// A tap on a caption that takes no touch, with nothing behind it that acts, says so and names what acts
// next to it: the picture above a share service's title, the banner behind its caption's strip; a heading
// with nothing acting near it did nothing.
TEST_F(PictureTapConsoleTest, ATapOnATextThatTakesNoTouchSaysSoAndNamesWhatActsNextToIt) {
    auto panel = std::make_shared<View>(Rect(0, 240, 320, 240));
    screen_->view()->addSubview(panel);
    int shares = 0;
    const auto service = addButton(Rect(123, 32, 54, 54), "sharepengyouquan.png", shares);
    panel->addSubview(service);
    for (const auto& [frame, text] :
         {std::pair{Rect(100, 86, 100, 20), "朋友圈"}, std::pair{Rect(0, 8, 320, 16), "分享到"}}) {
        auto label = std::make_shared<Label>(frame);
        label->setText(text);
        panel->addSubview(label);
    }
    int opened = 0;
    auto banner = std::make_shared<Button>(Rect(0, 20, 320, 150));
    banner->setTag(777);
    banner->addTarget(this, ControlEvent::TouchUpInside, [&opened](Control&) { ++opened; });
    auto strip = std::make_shared<View>(Rect(0, 140, 320, 30));
    auto caption = std::make_shared<Label>(Rect(13, 4, 220, 21));
    caption->setText("湖滨店");
    strip->addSubview(caption);
    screen_->view()->addSubview(banner);
    screen_->view()->addSubview(strip);

    const std::pair<std::string, std::string> cases[] = {
        {"tap 朋友圈",
         "tapped the Label \"朋友圈\", which takes no touch: the picture above it, [sharepengyouquan.png], "
         "does"},
        {"tap 湖滨店", "tapped the Label \"湖滨店\", which takes no touch: the Button behind it, #777, does"},
        {"tap 分享到", "tapped the Label \"分享到\", which takes no touch: nothing happened"},
    };
    for (const auto& [line, answer] : cases) {
        EXPECT_EQ(run(line), answer + "\n") << line;
    }
    EXPECT_EQ(shares, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(run("tap [sharepengyouquan.png]"), "tapped [sharepengyouquan.png]\n");
    EXPECT_EQ(run("tap #777"), "tapped Button (0,20,320,150) #777\n");
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(opened, 1);
}

// A tab is a button that shows nothing itself, with its title laid over it: a person knows it by that title.
TEST_F(PictureTapConsoleTest, ATabNextToATextThatTakesNoTouchIsNamedByItsTitle) {
    auto heading = std::make_shared<Label>(Rect(10, 400, 200, 18));
    heading->setText("热销推荐");
    screen_->view()->addSubview(heading);
    int selected = 0;
    auto tab = std::make_shared<Button>(Rect(0, 420, 160, 60));
    tab->setTag(1002);
    tab->addTarget(this, ControlEvent::TouchUpInside, [&selected](Control&) { ++selected; });
    screen_->view()->addSubview(tab);
    auto title = std::make_shared<Label>(Rect(0, 460, 160, 14));
    title->setText("消息");
    screen_->view()->addSubview(title);

    EXPECT_EQ(run("tap 热销推荐"),
              "tapped the Label \"热销推荐\", which takes no touch: \"消息\" below it, does\n");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(run("tap 消息"), "tapped \"消息\"\n");
    EXPECT_EQ(selected, 1);
}

}  // namespace
}  // namespace vorn::runtime
