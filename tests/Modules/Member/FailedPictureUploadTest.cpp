// The member centre's pictures and the feedback's photo tell the person when the upload fails, and their
// waiting indicator ends: the person would otherwise wait for a picture that never comes.
#include <gtest/gtest.h>

#include "Classes/Modules/Member/User_FeedbackLayout1ViewController.h"
#include "Platform/UI/ProgressHud.h"
#include "tests/Modules/FailedUploads.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {
namespace {

using member::MemberLayout1ViewController;
using member::User_FeedbackLayout1ViewController;

class MemberFailedPictureUploadTest : public MemberTest {
  protected:
    void SetUp() override {
        MemberTest::SetUp();
        session().setLogin(std::string("demo"), std::string("5001"), std::string("tea123456"), true);
        serve(member::kMemberAction, {{"surname", "茶友"}, {"headPortrait", ""}, {"background", ""}});
    }

    // Gives functions rather than screens, so that each failure meets a freshly opened one. The
    // background goes through a choice of source, made here as the photo library; the feedback's
    // photo starts from its upload button.
    std::vector<std::pair<std::string, std::function<PictureScreen()>>> screensThatUpload() {
        return {
            {"the member centre's background",
             [this] {
                 auto page = showMemberTab();
                 settle();
                 page->buttonAction(MemberLayout1ViewController::kBackgroundTag);
                 page->pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
                 return PictureScreen{page, page->pictureFlow()};
             }},
            {"the feedback's photo",
             [this] {
                 auto feedback = showScreen<User_FeedbackLayout1ViewController>(
                     member::kFeedbackScreen, [](User_FeedbackLayout1ViewController& shown) {
                         shown.setControllerInfo({{"TabId", "70"}});
                     });
                 feedback->view();
                 feedback->uploadButtonAction();
                 return PictureScreen{feedback, feedback->pictureFlow()};
             }},
        };
    }
};

TEST_F(MemberFailedPictureUploadTest, AFailedUploadIsToldAndTheWaitingEnds) {
    for (const auto& [screenName, open] : screensThatUpload()) {
        for (const FailedUpload& failure : failedUploads("上传太多")) {
            SCOPED_TRACE(screenName + ", " + failure.name);
            // The failing reply has to be in place before the picture is picked, since picking
            // leads to the upload.
            server_->serve(kPictureUploadPath, failure.reply);
            const std::size_t uploadsBefore = uploads().size();
            const PictureScreen shown = open();
            pickPicture();
            // Uploads add up over the whole loop, so a new one is told by the count. The flow
            // alone is not enough, because isUploading is also false before the upload begins.
            // With 3 uploads so far, the wait ends once there are 4 and the flow has stopped.
            runUntil([&] { return uploads().size() > uploadsBefore && !shown.flow->isUploading(); });
            settle();
            EXPECT_EQ(shown.screen->progressHUD()->mark(), platform::ProgressHudMark::Error);
            EXPECT_EQ(hudOf(*shown.screen), failure.said);
            // The indicator is shared, so it is cleared here; otherwise this round's error could
            // still be up when the next one is checked.
            platform::ProgressHud::shared()->dismiss();
        }
    }
}

}  // namespace
}  // namespace vorn::testing
