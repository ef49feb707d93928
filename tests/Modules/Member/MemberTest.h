// A fixture for the member screens: a project with a member entry (TabId "40", titled "会员中心"), the
// information fixture's test server, project id 1001 and push token "tok", and every language text the
// member screens use standing for its own key, so that a test sees which text a screen chose.
#pragma once

#include <memory>
#include <string>

#include "Classes/Modules/Member/MemberLayout1ViewController.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/ProgressHud.h"
#include "tests/Modules/Information/InformationTest.h"

namespace vorn::testing {

// Gives a member test its project, language texts and upload replies, and the means to work the
// picker, the alerts and the progress indicator. The base fixture sets up first and this one then
// installs its own description, which a test may extend and install again before it shows a
// screen. A test scripts its replies, calls showMemberTab(), acts on the screen and reads the
// outcome from the session, an alert or the indicator. The session, the indicator and the picker
// on display are reached through static access points and do not belong to the fixture.
inline constexpr const char* kMemberTabId = "40";

class MemberTest : public InformationTest {
  protected:
    void SetUp() override {
        InformationTest::SetUp();
        // Comes after the base set-up because memberDescription() takes the host name from
        // server_; without a server the description would have an empty address.
        installDescription(memberDescription());
    }
    void TearDown() override {
        // The indicator is shared, so a message still showing at the end of a test would otherwise
        // be there when the next one starts.
        platform::ProgressHud::shared()->dismiss();
        InformationTest::TearDown();
    }

    Dictionary languageTexts() const override {
        // Starts from the base texts and adds to them, so screens of other modules keep theirs; a
        // key found in both takes the value set here.
        Dictionary texts = InformationTest::languageTexts();
        // Keys are matched letter by letter, so each must be spelt as the screens look it up and
        // as the tests expect it. A new text that a test wants to recognise by its key has to be
        // added to this list.
        for (const char* key : {"CIRCLE_LOGIN_ACCOUNT_INPUT_TIPS",
                                "CIRCLE_LOGIN_PASSWORD_EMPTY_TIPS",
                                "CIRCLR_LOGIN_PASSWORD_LENGTH_TIPS",
                                "CIRCLE_LOGIN_TIPS",
                                "CIRCLE_LOGIN_FORGOT_PASSWORD_TIPS",
                                "CIRCLE_LOGIN_FAIL",
                                "VALIDATING",
                                "REGISTER_STRING",
                                "MEMBER_PERSIONSAL_EXIT_STRING",
                                "CIRCLE_LOGOUT_CONFIRM_TIPS",
                                "CIRCLE_REGISTER_TEL_EMPTY_TIPS",
                                "CIRCLE_REGISTER_TEL_FORMAT_TIPS",
                                "CIRCLE_REGISTER_USERNAME_EMPTY_TIPS",
                                "CIRCLE_REGISTER_USERNAME_LENGTH_TIPS",
                                "CIRCLE_REGISTER_EMAIL_EMPTY_TIPS",
                                "CIRCLE_REGISTER_EMAIL_LENGTH_TIPS",
                                "CIRCLE_REGISTER_EMAIL_FORMAT_TIPS",
                                "CIRCLE_REGISTER_PASSWORD_EMPTY_TIPS",
                                "CIRCLR_REGISTER_PASSWORD_LENGTH_TIPS",
                                "CIRCLE_REGISTER_CONFIRM_PASSWORD_EMPTY_TIPS",
                                "CIRCLE_REGISTER_UNMATCH_PASSWORD_TIPS",
                                "CIRCLE_REGISTER_SUCCESS",
                                "CIRCLE_REGISTER_FAIL",
                                "SUBMIT_STRING",
                                "SUBMITING_STRING",
                                "SUBMIT_SUCCESS",
                                "SUBMIT_FAIL",
                                "SUBMIT_ERROR_STRING",
                                "CIRCLE_FORGOT_PASSWORD_INPUT_EMAIL_TIPS",
                                "CIRCLE_FORGOT_PASSWORD_DESC_TIPS",
                                "CIRCLE_CHANGE_PASSWORD_OLD_EMPTY_TIPS",
                                "CIRCLE_CHANGE_PASSWORD_NEW_EMPTY_TIPS",
                                "CIRCLE_CHANGE_PASSWORD_CONFIRM_NEW_TIPS",
                                "MEMBER_SAVE_STRING",
                                "MODIFY_SUCCESS",
                                "MODIFY_FAIL",
                                "CIRCLE_REGISTER_TEL_TITLE",
                                "CIRCLE_REGISTER_NAME_TITLE",
                                "CIRCLE_REGISTER_EMAIL_TITLE",
                                "CIRCLE_REGISTER_PASS_TITLE",
                                "CIRCLE_REGISTER_CONFIRM_PASS_TITLE",
                                "CIRCLE_MODIFY_PASSWORD_OLD_TITLE",
                                "CIRCLE_MODIFY_PASSWORD_NEW_TITLE",
                                "MEMBER_PERSIONSAL_USERNAME_STRING",
                                "TIP_STRING",
                                "FORM_CHECK_TITLE",
                                "FORM_CHECK_CONTENT",
                                "INPUT_TITLE_PLACEHOLDER",
                                "INPUT_DESC_PLACEHOLDER",
                                "TITLE_STRING",
                                "SIMPLE_DESC_STRING",
                                "PHOTO_STRING",
                                "CIRCLE_MODIFY_PASSWORD_CONFIRM_TITLE"}) {
            texts[key] = key;
        }
        return texts;
    }

    Dictionary memberDescription() const {
        // Built anew at each call, so a test can append entries to its copy and install that
        // without changing what other tests get.
        Dictionary entries = Dictionary::array();
        entries.push_back({{"filePath", "splash"}, {"data", Dictionary::object()}});
        entries.push_back({{"sysTabName", "Home-Page"},
                           {"layout", "layout16"},
                           {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}}}});
        // The id stands beside the data here, under customizeId, while the home entry has its own
        // inside the data. Entries that tests append follow this form. The id has to equal the
        // TabId in memberInfo(), which ties the screen to this entry.
        entries.push_back({{"sysTabName", "Member"},
                           {"layout", "layout1"},
                           {"customizeId", kMemberTabId},
                           {"data", {{"tabTitle", "会员中心"}}}});
        // The address is left empty when there is no server, instead of reading through a null
        // pointer.
        return {{"dataList", entries}, {"tomcatUrl", server_ ? server_->hostName() : std::string()}};
    }

    // Picks a picture of the demo in the picker on display; the picker's dismissal ends.
    void pickPicture(const char* file = "tea1.png") {
        platform::ImagePickerController* picker = platform::ImagePickerController::presentedPicker();
        // A test has to open the picker first, through the page's picture flow. A fatal assertion
        // leaves only this helper, not the test that called it, so the test goes on after a
        // failure here.
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->pickImageFile(sourcePath(std::string("examples/demo/server/pictures/") + file)));
        advance(1);
    }
    // The body goes out exactly as given, with no callback wrapped around it, so a test can also
    // choose how the status is written, such as true or 0. A later call replaces the reply of an
    // earlier one.
    void serveUpload(const std::string& body, bool silent = false) {
        Reply answer;
        answer.body = body;
        answer.silent = silent;
        server_->serve("/Vornia/imageUpload_uploadImage.action", answer);
    }
    // Reads the same address that serveUpload() answers; the two have to change together. The list
    // covers the whole test, so a second upload adds to it.
    std::vector<RecordedRequest> uploads() const {
        return server_->requestsFor("/Vornia/imageUpload_uploadImage.action");
    }

    static ControllerInfo memberInfo() {
        return {{"TabId", kMemberTabId}, {"Title", "会员中心"}, {"Controller", member::kMemberScreen}};
    }

    // The member module's own screen, at the root of a stack.
    std::shared_ptr<member::MemberLayout1ViewController> showMemberTab() {
        // The controller info is handed over in the callback, before the view is asked for below,
        // so the screen knows its tab and title by the time it builds its view.
        auto screen = showScreen<member::MemberLayout1ViewController>(
            member::kMemberScreen,
            [](member::MemberLayout1ViewController& shown) { shown.setControllerInfo(memberInfo()); });
        screen->view();
        // The appearance is driven by hand, begin and end as a pair. It makes the centre ask for a
        // logged-in member's record, so a test that needs the record scripts that reply before
        // calling this helper.
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
        return screen;
    }

    // A reference to the one shared session: what a test writes here the screens read, and the
    // other way round.
    static VornSessionCenter& session() { return VornSessionCenter::defaultCenter(); }

    // The text of the alert on display, and its button; fails the test when none shows.
    std::pair<std::string, std::string> alertShown() const {
        platform::AlertView* alert = visibleAlert();
        if (alert == nullptr) {
            // ADD_FAILURE() is used because the fatal assertions return without a value and so
            // cannot stand in a function that returns one. The test goes on with a pair of empty
            // texts.
            ADD_FAILURE() << "no alert";
            return {};
        }
        // The texts are copied before the alert is dismissed, so the result does not depend on the
        // alert still being there.
        std::pair<std::string, std::string> shown{alert->message(), alert->buttonTitleAtIndex(0)};
        EXPECT_EQ(alert->title(), "");
        // Reading an alert also closes it, by its first button and without animation, so a second
        // call needs a new alert. Tests that must choose a button use visibleAlert() instead.
        alert->dismissWithClickedButtonIndex(0, false);
        return shown;
    }

    // What the screen's progress indicator says.
    static std::string hudOf(const VornBaseViewController& screen) { return screen.progressHUD()->status(); }
};

}  // namespace vorn::testing
