// Every community screen that uploads a picture tells the member when the upload fails, and its waiting
// indicator ends: the member would otherwise wait for a picture that never comes.
#include <gtest/gtest.h>

#include "Classes/Modules/Community/CircleLayout1PublishViewController.h"
#include "Classes/Modules/Community/CircleLayout1ViewController.h"
#include "Classes/Modules/Community/CircleOpening.h"
#include "Classes/Modules/Community/QuonforumLayout1ListViewController.h"
#include "Classes/Modules/Community/VornCircleBaseChangeUserInfoViewController.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/ProgressHud.h"
#include "tests/Modules/Community/CircleTest.h"
#include "tests/Modules/FailedUploads.h"

namespace vorn::testing {
namespace {

using community::CircleLayout1PublishViewController;
using community::CircleLayout1ViewController;
using community::QuonforumLayout1ListViewController;
using community::VornCircleBaseChangeUserInfoViewController;

// Opens four picture-uploading screens against the test server. The topic, the post page and the
// member record served in SetUp are what those screens load on opening, so the upload is the
// request that each case makes fail.
class CommunityFailedPictureUploadTest : public CircleTest {
  protected:
    void SetUp() override {
        CircleTest::SetUp();
        serve(community::kCircleMemberAction, member("小李"));
        serve(community::kCirclePostsAction, circlePage({circleRecord("1", "m7", "新茶")}, 1, 1, 10));
        serve("forum_getTopicByPage.action", pageOf({topic(402, "泡茶")}, 1, 1, 5));
    }

    // Each screen as the member meets it: on top of the screens it is opened from.
    std::vector<std::pair<std::string, std::function<PictureScreen()>>> screensThatUpload() {
        // The screens are returned as functions, not as opened screens: the test sets the upload's
        // reply first and opens the screen afterwards, afresh for each kind of failure. The
        // lambdas capture the fixture, so they must not outlive it.
        return {
            {"a circle post",
             [this] {
                 auto publish = showScreen<CircleLayout1PublishViewController>(
                     community::kCirclePublishScreen, [](CircleLayout1PublishViewController& shown) {
                         shown.setControllerInfo(circleInfo());
                         shown.setMemberId(std::string("m7"));
                         shown.canSendDiscussionWithImage(true);
                     });
                 navigation_->setViewControllers({std::make_shared<platform::ViewController>(), publish},
                                                 false);
                 settle();
                 // The flow is handed over as a plain pointer beside the screen it was obtained
                 // from, so it should be used only while that screen exists.
                 return PictureScreen{publish, &publish->pictureFlow()};
             }},
            {"the own circle page's background",
             [this] {
                 auto timeline = showScreen<CircleLayout1ViewController>(
                     community::kCircleTimelineScreen, [](CircleLayout1ViewController& shown) {
                         shown.setControllerInfo(circleInfo());
                         shown.setCirclePage(community::CirclePage::OwnPage);
                     });
                 settle();
                 return PictureScreen{timeline, &timeline->pictureFlow()};
             }},
            {"the circle profile's portrait",
             [this] {
                 auto profile = showScreen<VornCircleBaseChangeUserInfoViewController>(
                     community::kCircleProfileScreen, [](VornCircleBaseChangeUserInfoViewController& shown) {
                         shown.setControllerInfo(circleInfo());
                     });
                 navigation_->setViewControllers({std::make_shared<platform::ViewController>(), profile},
                                                 false);
                 settle();
                 return PictureScreen{profile, &profile->pictureFlow()};
             }},
            {"a new forum topic",
             [this] {
                 auto topics = showScreen<QuonforumLayout1ListViewController>(
                     community::kForumTopicListScreen, [](QuonforumLayout1ListViewController& shown) {
                         shown.setControllerInfo(forumInfo());
                         shown.setSectionId("301");
                     });
                 settle();
                 // This screen's pictureFlow() returns a pointer, not a reference as on the other
                 // three, so the button action that starts a new topic comes before it is read.
                 topics->disscussButtonAction();
                 return PictureScreen{topics, topics->pictureFlow()};
             }},
        };
    }
};

TEST_F(CommunityFailedPictureUploadTest, AFailedUploadIsToldAndTheWaitingEnds) {
    // Runs the full product of screens and failures. The trace names both, because the
    // expectations below are the same lines for all pairs.
    for (const auto& [screenName, open] : screensThatUpload()) {
        for (const FailedUpload& failure : failedUploads("上传太多")) {
            SCOPED_TRACE(screenName + ", " + failure.name);
            server_->serve(kPictureUploadPath, failure.reply);
            const PictureScreen shown = open();
            // The server's record of requests carries over from one pair to the next. Counting
            // first lets the wait below recognise the upload of this pair: with 2 earlier uploads
            // it waits for a third.
            const std::size_t uploadsBefore = server_->requestsFor(kPictureUploadPath).size();
            shown.flow->pickFrom(platform::ImagePickerSource::PhotoLibrary);
            ASSERT_NE(platform::ImagePickerController::presentedPicker(), nullptr);
            ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
                sourcePath("examples/demo/server/pictures/tea1.png")));
            runUntil([&] {
                // Both conditions are needed. A flow that has not started yet is not uploading
                // either, so the flag alone could end the wait too early; the count alone could
                // end it while the reply is still on its way.
                return server_->requestsFor(kPictureUploadPath).size() > uploadsBefore &&
                       !shown.flow->isUploading();
            });
            settle();
            // The indicator has to end on the error mark with the text that belongs to this
            // failure, so a general message in place of failure.said would not pass.
            EXPECT_EQ(shown.screen->progressHUD()->mark(), platform::ProgressHudMark::Error);
            EXPECT_EQ(shown.screen->progressHUD()->status(), failure.said);
            // The indicator is shared, so it is dismissed here; otherwise the error of this pair
            // could still be showing when the next one is checked.
            platform::ProgressHud::shared()->dismiss();
        }
    }
}

}  // namespace
}  // namespace vorn::testing
