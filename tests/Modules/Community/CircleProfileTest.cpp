/*
 * Walks a member's profile page through loading, a new portrait, a new nickname, refusals and
 * logout, and checks the picture viewer's caching and fitting. The profile page reads the member
 * record, sends a change through the update action and reads the record again, so a test that
 * expects a change to hold must serve the changed record first. Results are checked in the sent
 * requests, in the view and in two shared stores, VornSessionCenter and VornLocalManager, which
 * live outside the page.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Community/CircleLayout1Cell.h"
#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Modules/Community/VornCircleBaseChangeUserInfoViewController.h"
#include "Classes/Modules/Community/VornCircleBaseShowImageViewController.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Keyboard.h"
#include "tests/Modules/Community/CircleTest.h"

namespace vorn::testing {
namespace {

using Profile = community::VornCircleBaseChangeUserInfoViewController;
using Viewer = community::VornCircleBaseShowImageViewController;

constexpr const char* kMember = community::kCircleMemberAction;
constexpr const char* kUpdate = community::kCircleUpdateMemberAction;
constexpr const char* kUploadPath = "/Vornia/imageUpload_uploadImage.action";

platform::ImagePtr blankPicture(double width, double height) {
    platform::GraphicsContext context({width, height}, true, 1);
    return context.makeImage();
}

class CircleProfileTest : public CircleTest {
  protected:
    void SetUp() override {
        CircleTest::SetUp();
        serve(kMember, {{"surname", "小李"},
                        {"headPortrait", "http://pictures/old.png"},
                        {"background", "http://pictures/bg.png"}});
        serve(kUpdate, {{"status", 1}});
    }
    Dictionary languageTexts() const override {
        // Extends the base texts instead of replacing them; the wording for an empty nickname
        // checked below comes from here.
        Dictionary texts = CircleTest::languageTexts();
        texts.update({{"CIRCLE_REGISTER_SURNAME_EMPTY_TIPS", "昵称不能为空"},
                      {"CIRCLE_LOGOUT_CONFIRM_TIPS", "确定退出？"}});
        return texts;
    }
    // The profile on top of two screens, as the circle opens it.
    std::shared_ptr<Profile> openProfile() {
        auto profile = showScreen<Profile>(community::kCircleProfileScreen,
                                           [](Profile& shown) { shown.setControllerInfo(circleInfo()); });
        // The profile has to be third: logout goes back to the second screen, which must exist
        // below it.
        navigation_->setViewControllers({std::make_shared<platform::ViewController>(),
                                         std::make_shared<platform::ViewController>(), profile},
                                        false);
        settle();
        return profile;
    }
    void pickPortrait(Profile& profile) {
        profile.pictureFlow().pickFrom(platform::ImagePickerSource::PhotoLibrary);
        // An ASSERT that fails here leaves only this helper, not the calling test, which then runs
        // on without a picked picture.
        ASSERT_TRUE(platform::ImagePickerController::presentedPicker()->pickImageFile(
            sourcePath("examples/demo/server/pictures/tea1.png")));
    }
};

TEST_F(CircleProfileTest, EveryChangeResendsTheWholeProfileAndTellsTheCircle) {
    Reply uploaded;
    uploaded.body = R"({"status": true, "url": "http://pictures/new.png"})";
    server_->serve(kUploadPath, uploaded);
    std::vector<std::string> told;
    // Declared after told, so it is destroyed before the vector its callbacks write to.
    platform::NotificationObservations listening;
    for (const char* name : {community::kUploadUserImageSuccess, community::kShouldRefreshListData}) {
        // name is copied because it changes with each round of the loop, while told is shared by
        // reference so that one list records the order of both notifications.
        listening.observe(name, [&told, name](const platform::Notification&) { told.emplace_back(name); });
    }
    const auto profile = openProfile();
    EXPECT_EQ(profile->nibNameTextField().text(), "小李");
    EXPECT_EQ(requestsOf(kMember).back().queryValue("memberId"), "m7");

    // The server holds what was stored when the page reads the record again.
    serve(kMember, {{"surname", "小李"},
                    {"headPortrait", "http://pictures/new.png"},
                    {"background", "http://pictures/bg.png"}});
    pickPortrait(*profile);
    // Waits for the update, which follows the upload because it carries the address the upload
    // answered with; settle then lets its reply take effect.
    runUntil([&] { return requestsOf(kUpdate).size() == 1; });
    settle();
    RecordedRequest sent = requestsOf(kUpdate).back();
    EXPECT_EQ(sent.queryValue("memberId"), "m7");
    EXPECT_EQ(sent.queryValue("headPortrait"), "http://pictures/new.png");
    // Surname and background were not touched, but go along with the values read from the record;
    // an update with the portrait alone would fail here.
    EXPECT_EQ(sent.queryValue("surname"), "小李");
    EXPECT_EQ(sent.queryValue("background"), "http://pictures/bg.png");
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentUserImageUrlStr(), "http://pictures/new.png");
    EXPECT_TRUE(VornLocalManager::sharedManager().imageExists("http://pictures/new.png"));

    // Served before saveAction, because the page reads the record again after the update and would
    // otherwise get the old name back.
    serve(kMember, {{"surname", "老李"},
                    {"headPortrait", "http://pictures/new.png"},
                    {"background", "http://pictures/bg.png"}});
    profile->nibNameTextField().setText("老李");
    profile->saveAction();
    settle();
    sent = requestsOf(kUpdate).back();
    EXPECT_EQ(sent.queryValue("surname"), "老李");
    EXPECT_EQ(sent.queryValue("headPortrait"), "http://pictures/new.png");
    EXPECT_EQ(sent.queryValue("background"), "http://pictures/bg.png");
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentNibName(), "老李");
    EXPECT_TRUE(profile->saveButton().isHidden());
    // Two changes, each telling of the portrait and then of the refresh: four entries in this
    // order, even though the second change was to the name alone.
    EXPECT_EQ(told, (std::vector<std::string>{
                        community::kUploadUserImageSuccess, community::kShouldRefreshListData,
                        community::kUploadUserImageSuccess, community::kShouldRefreshListData}));
}

TEST_F(CircleProfileTest, AnUnchangedOrEmptyNicknameSendsNothing) {
    const auto profile = openProfile();
    profile->nibNameTextField().becomeFirstResponder();
    EXPECT_FALSE(profile->saveButton().isHidden());
    // The bar over the keyboard holds one button, a second way besides saveAction to finish the
    // name. With the name unchanged it just hides the save button again.
    const auto toolbarButtons =
        platform::findViewsByKind(*profile->nibNameTextField().inputAccessoryView(), "Button");
    ASSERT_EQ(toolbarButtons.size(), 1U);
    auto& toolbarButton = dynamic_cast<platform::Button&>(*toolbarButtons[0]);
    toolbarButton.sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_TRUE(profile->saveButton().isHidden());

    // Two blanks count as empty, whether the name is finished from the bar or by saveAction, and
    // neither may send an update.
    profile->nibNameTextField().setText("  ");
    toolbarButton.sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_EQ(alertMessage(), "昵称不能为空");
    profile->saveAction();
    EXPECT_EQ(alertMessage(), "昵称不能为空");
    settle();
    EXPECT_TRUE(requestsOf(kUpdate).empty());
}

// The keyboard and its bar would cover the save button under the nickname: the rows rise so that it
// stands above them, and go back when the keyboard goes.
TEST_F(CircleProfileTest, TheSaveButtonStandsAboveTheKeyboardWhileTheNicknameIsEdited) {
    const auto profile = openProfile();
    // Converting to nullptr gives window coordinates, in which the keyboard's frame is also
    // measured, so the two can be compared.
    const platform::Rect before = profile->saveButton().convertRect(profile->saveButton().bounds(), nullptr);
    profile->nibNameTextField().becomeFirstResponder();
    settle();
    const double barHeight = profile->nibNameTextField().inputAccessoryView()->frame().height();
    // The bar's height is passed in, so this top edge is that of the bar and not of the keys below
    // it.
    const double keyboardTop = platform::keyboardFrame(*window_, true, barHeight).y();
    const platform::Rect raised = profile->saveButton().convertRect(profile->saveButton().bounds(), nullptr);
    EXPECT_FALSE(profile->saveButton().isHidden());
    EXPECT_LE(raised.maxY(), keyboardTop);
    EXPECT_GT(before.maxY(), keyboardTop);  // the keyboard would have covered it where it was
    // The nickname field moves with it, still above the button.
    EXPECT_LT(profile->nibNameTextField().convertRect(profile->nibNameTextField().bounds(), nullptr).maxY(),
              raised.y());

    profile->nibNameTextField().resignFirstResponder();
    settle();
    EXPECT_EQ(profile->saveButton().convertRect(profile->saveButton().bounds(), nullptr), before);
}

TEST_F(CircleProfileTest, ARefusedPortraitShowsTheOldOneAgain) {
    Reply uploaded;
    uploaded.body = R"({"status": true, "url": "http://pictures/new.png"})";
    server_->serve(kUploadPath, uploaded);
    // The upload succeeds and only the update is refused, so the page already has a new address
    // that it must not keep. The reason in the reply is what the user reads.
    serve(kUpdate, {{"status", 0}, {"reason", "图片不合规"}});
    const auto profile = openProfile();
    pickPortrait(*profile);
    runUntil([&] { return requestsOf(kUpdate).size() == 1; });
    settle();
    EXPECT_EQ(profile->progressHUD()->status(), "图片不合规");
    EXPECT_FALSE(profile->selectFilePath().has_value());
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentUserImageUrlStr(), "http://pictures/old.png");
    // The picked picture is gone from the view and the old address loads again (here it cannot).
    EXPECT_EQ(profile->userImageView().getImage(), nullptr);
}

TEST_F(CircleProfileTest, LogoutForgetsTheMemberAndReturnsToTheSecondScreen) {
    bool heard = false;
    platform::NotificationObservations listening;
    listening.observe(screens::kUserLogoutSuccess, [&heard](const platform::Notification&) { heard = true; });
    const auto profile = openProfile();
    // Kept only to compare identity after the logout, never dereferenced.
    const platform::ViewController* second = navigation_->viewControllers()[1].get();
    profile->logoutAction();
    ASSERT_NE(visibleAlert(), nullptr);
    visibleAlert()->dismissWithClickedButtonIndex(1, false);
    settle();
    EXPECT_TRUE(heard);
    EXPECT_FALSE(VornSessionCenter::defaultCenter().isLogin());
    // "demo" stays the current user after the logout, although isLogin is false and the nickname
    // is gone.
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentUser(), "demo");
    EXPECT_FALSE(VornSessionCenter::defaultCenter().getCurrentNibName().has_value());
    EXPECT_EQ(topScreen(), second);
}

// --- The picture viewer ----------------------------------------------------------------------------

class CirclePictureTest : public CircleTest {
  protected:
    std::shared_ptr<Viewer> openViewer(const std::string& address, const std::string& title = "") {
        auto viewer = showScreen<Viewer>(community::kCirclePictureScreen, [&](Viewer& shown) {
            Dictionary entry = {{"pictureURL", address}};
            // The title key is left out when there is no title, so a missing title and a blank one
            // such as " " are separate cases.
            if (!title.empty()) {
                entry["title"] = title;
            }
            shown.setDataResource(Dictionary::array({entry}));
        });
        settle();
        return viewer;
    }
};

TEST_F(CirclePictureTest, ACachedPictureShowsWithoutARequestAndALoadedOneIsCached) {
    // The address points at the test server, so a request for the picture would be recorded;
    // elsewhere the empty list below would prove nothing.
    const std::string cached = server_->url("/pictures/cached.png");
    VornLocalManager::sharedManager().saveImageToLocal(cached, EncodableImage(*blankPicture(40, 20)));
    const auto first = openViewer(cached, " ");
    ASSERT_NE(first->showImageView().image(), nullptr);
    EXPECT_TRUE(server_->requestsFor("/pictures/cached.png").empty());
    EXPECT_EQ(first->topTitleLabel().text(), "");

    const std::string fresh = server_->url("/pictures/fresh.png");
    server_->serve("/pictures/fresh.png", blankPicture(30, 30)->pngData(), "image/png");
    const auto second = openViewer(fresh, "龙井");
    runUntil([&] { return second->showImageView().image() != nullptr; });
    EXPECT_TRUE(VornLocalManager::sharedManager().imageExists(fresh));
    EXPECT_EQ(second->topTitleLabel().text(), "龙井");
}

TEST_F(CirclePictureTest, PicturesAreFittedToTheWidthOrTheHeightAndCentred) {
    const auto viewer = openViewer(server_->url("/pictures/none.png"));
    const platform::Rect frame = viewer->containerScrollView().frame();
    // Four widths wide and one high, so the width decides: in a frame 320 wide, 1280 x 320 shrinks
    // to 320 x 80 and is centred up and down.
    viewer->fitImage(blankPicture(frame.width() * 4, frame.width()));
    platform::Rect shown = viewer->showImageView().frame();
    EXPECT_DOUBLE_EQ(shown.width(), frame.width());
    EXPECT_DOUBLE_EQ(shown.height(), frame.width() / 4);
    EXPECT_DOUBLE_EQ(shown.midY(), frame.height() / 2);

    // Twice the frame's height, so the height decides and the scale is 1/2: 10 becomes 5 wide. The
    // same viewer is used again, so the earlier fit must leave nothing behind.
    viewer->fitImage(blankPicture(10, frame.height() * 2));
    shown = viewer->showImageView().frame();
    EXPECT_DOUBLE_EQ(shown.height(), frame.height());
    EXPECT_DOUBLE_EQ(shown.width(), 5);
    EXPECT_DOUBLE_EQ(shown.midX(), frame.width() / 2);
}

// A nickname whose request failed stays typed and unstored, and a failure that means the text is too long
// says so.
TEST_F(CircleProfileTest, AFailedNicknameChangeSaysWhyAndKeepsTheName) {
    // Sets the stored name to a known value, so the last check in the loop can tell that "老李" was
    // not stored.
    VornSessionCenter::defaultCenter().setCurrentNibName(std::string("小李"));
    const auto profile = openProfile();
    for (const RequestFailure& failure : requestFailures("网络错误")) {
        SCOPED_TRACE(failure.status);
        // Each failure brings its own status and expected message, so the reply is replaced before
        // every save.
        fail(kUpdate, failure.status);
        profile->nibNameTextField().setText("老李");
        profile->saveAction();
        settle();
        EXPECT_EQ(profile->progressHUD()->status(), failure.said);
        EXPECT_EQ(profile->nibNameTextField().text(), "老李");
        EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentNibName(), "小李");
    }
}

}  // namespace
}  // namespace vorn::testing
