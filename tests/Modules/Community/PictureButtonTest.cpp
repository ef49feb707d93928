// A button a screen gives only a picture shows a short title when the bundle lacks the picture.
#include <gtest/gtest.h>

#include "Classes/Modules/Community/CircleLayout1ViewController.h"
#include "Classes/Screens/PictureOrTitle.h"
#include "Platform/UI/GraphicsContext.h"
#include "tests/Modules/Community/CircleTest.h"

namespace vorn::testing {
namespace {

using Timeline = community::CircleLayout1ViewController;

// A blank picture with a name, so a test can tell by the name which picture a button shows.
platform::ImagePtr picture() {
    platform::GraphicsContext context({32, 32}, true, 1);
    return context.makeImage()->withName("pen.png");
}

class PictureButtonTest : public CircleTest {};

// The order of choice is picture, then the language text under the key, then the button's own
// title. With a picture the title is empty. Without one the known key gives "评论", and NO_SUCH_KEY
// falls through to "写评论".
TEST_F(PictureButtonTest, APictureButtonShowsItsPictureElseTheLanguageTextElseItsOwnTitle) {
    struct Case {
        const char* name;
        platform::ImagePtr picture;
        screens::ButtonTitle title;
        std::string shownTitle;
        std::string shownPicture;
    };
    const std::vector<Case> cases = {
        {"the picture", picture(), {"CIRCLE_COMMENT_DETAIL_TITLE", "写评论"}, "", "pen.png"},
        {"the language text", nullptr, {"CIRCLE_COMMENT_DETAIL_TITLE", "写评论"}, "评论", ""},
        {"the button's own title", nullptr, {"NO_SUCH_KEY", "写评论"}, "写评论", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Button button(platform::Rect{0, 0, 32, 32});
        // A title shown before (the picture was missing then) gives way to the picture, and back.
        screens::showPictureOrTitle(button, nullptr, {"", "旧"});
        screens::showPictureOrTitle(button, c.picture, c.title);
        EXPECT_EQ(button.currentTitle(), c.shownTitle);
        // Without a picture the name is empty, so this also shows that none is left on the button.
        EXPECT_EQ(button.pictureName(), c.shownPicture);
    }
}

TEST_F(PictureButtonTest, TheCirclesPublishButtonIsFoundWithOrWithoutItsPicture) {
    serve(community::kCircleMemberAction, member("小李"));
    serve(community::kCirclePostsAction, circlePage({}, 1, 0, 10));
    // Opens a new timeline on each call, because the second half needs a screen made after the
    // picture was added.
    const auto open = [this] {
        auto timeline = showScreen<Timeline>(community::kCircleTimelineScreen,
                                             [](Timeline& shown) { shown.setControllerInfo(circleInfo()); });
        settle();
        return timeline;
    };
    // The test bundle has no "quan_topic.png".
    auto timeline = open();
    ASSERT_NE(timeline, nullptr);
    // The title keeps the button visible and findable when there is nothing to draw on it.
    EXPECT_EQ(timeline->publishButton().currentTitle(), "发表");
    EXPECT_EQ(timeline->publishButton().currentImage(), nullptr);

    // Written under the very name the screen looks for, so that the next screen opened finds it.
    bundle_.write(Timeline::kPublishPicture, picture()->pngData());
    timeline = open();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->publishButton().currentTitle(), "");
    EXPECT_EQ(timeline->publishButton().pictureName(), Timeline::kPublishPicture);
}

}  // namespace
}  // namespace vorn::testing
