/*
 * Drives the form that publishes a post: its checks, the picture upload, the request it sends and
 * what remains in the form afterwards. A picture is uploaded as soon as it is picked, and the
 * address in the upload's reply later travels as a parameter of the post. Submitting runs the form
 * check first and sends nothing if it finds a problem or if an upload is still under way. Success
 * empties the form, while a refusal or a failed request leaves the entries for another try.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/SupplyDemand/PostFormCheck.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1PublicInfoViewController.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/SupplyDemand/SupplyDemandTest.h"

namespace vorn::testing {
namespace {

using Publishing = supplydemand::QuonPhoto_Info_Post_TabLayout1PublicInfoViewController;
using supplydemand::checkPostForm;
using supplydemand::FormProblem;

constexpr const char* kUploadPath = "/Vornia/imageUpload_uploadImage.action";

class PostPublishingTest : public SupplyDemandTest {
  protected:
    // The login and the project supply the ids a person does not type: member "m7", application
    // "1001" and merchant "300" all come back as parameters of the sent post.
    void SetUp() override {
        SupplyDemandTest::SetUp();
        logIn();
        auto project = std::make_shared<ProjectInfo>();
        project->projectID = "1001";
        project->merchantID = "300";
        context_->setProjectInfo(project);
    }

    std::shared_ptr<Publishing> openForm() {
        auto form = showScreen<Publishing>("QuonPhoto_Info_Post_TabLayout1PublicInfoViewController",
                                           [](Publishing& shown) {
                                               // Deliberately not the board's id: the sent post
                                               // still carries "55", which shows that the tab id is
                                               // taken from the project's board entry and not from
                                               // the opener.
                                               shown.setControllerInfo({{"TabId", "other"}});
                                           });
        form->view();
        return form;
    }
    void fill(Publishing& form, const std::string& title, const std::string& phone, const std::string& text) {
        form.titleField().setText(title);
        form.mobileField().setText(phone);
        form.contentTextView().setText(text);
    }
    // Goes through the picker as a person would, and the upload starts from there. A failed ASSERT
    // here ends only this helper, not the test that called it.
    void pickPicture(Publishing& form, const char* file = "tea1.png") {
        form.pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
        platform::ImagePickerController* picker = platform::ImagePickerController::presentedPicker();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->pickImageFile(sourcePath(std::string("examples/demo/server/pictures/") + file)));
        advance(1);  // the picker's dismissal ends
    }
    // A silent reply is held back, which keeps the upload under way for as long as a test needs
    // it. Calling this again changes the answer for later uploads.
    void serveUpload(const std::string& body, bool silent = false) {
        Reply answer;
        answer.body = body;
        answer.silent = silent;
        server_->serve(kUploadPath, answer);
    }
};

TEST_F(PostPublishingTest, TheFormIsCheckedInOrderAndTheFirstProblemIsShown) {
    const std::string digits = "05718888";
    const std::string forty(40, 'a');
    // Holds 200 letters, the longest text the check accepts; one more makes it too long.
    const std::string hundred(200, 'b');
    struct Case {
        std::string title, phone, text;
        std::optional<FormProblem> problem;
    };
    // The order is title, phone, text, and an entirely empty form reports the title alone. Titles
    // and texts of nothing but white space count as empty. A phone may hold digits only, so a
    // leading space or a dash is refused. Forty letters are the longest title, yet the row of far
    // fewer Chinese characters is already too long, so each of them weighs more than a letter. A
    // problem's first string is the alert's title and its second the message.
    const std::vector<Case> cases = {
        {"", "", "", FormProblem{"请输入标题", ""}},
        {" \n", digits, "正文", FormProblem{"请输入标题", ""}},
        {"龙龙龙龙龙龙龙龙龙龙龙龙龙龙龙龙龙龙龙龙龙", digits, "正文", FormProblem{"提示", "标题太长"}},
        {forty, digits, "正文", std::nullopt},
        {forty + "a", digits, "正文", FormProblem{"提示", "标题太长"}},
        {"茶", "", "正文", FormProblem{"", "请输入电话"}},
        {"茶", " 0571", "正文", FormProblem{"", "电话格式不正确"}},
        {"茶", "0571-88", "正文", FormProblem{"", "电话格式不正确"}},
        {"茶", "0571", "\n ", FormProblem{"正文不能为空", ""}},
        {"茶", "0571", hundred, std::nullopt},
        {"茶", "0571", hundred + "b", FormProblem{"提示", "正文太长"}},
    };
    for (const Case& c : cases) {
        // The text is cut to 10 bytes to keep the 200-letter rows out of the failure output.
        SCOPED_TRACE(c.title + "|" + c.phone + "|" + c.text.substr(0, 10));
        EXPECT_EQ(checkPostForm(c.title, c.phone, c.text), c.problem);
    }

    const auto form = openForm();
    fill(*form, "", "", "");
    form->submitButtonAction();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "请输入标题");
    // Settled before the count, so that a request sent by mistake would have had time to arrive.
    settle();
    EXPECT_TRUE(requestsOf(kPublishAction).empty());
}

TEST_F(PostPublishingTest, APostGoesWithEveryParameterAndThePictureThenTheFormEmpties) {
    serveUpload(R"({"status":true,"url":"http://pics.example/p1.jpg"})");
    serve(kPublishAction, {{"isSuccess", true}});
    const auto form = openForm();
    EXPECT_EQ(form->title(), "发布信息");
    // Picks the kind that is sent as type "1"; a form left untouched sends "2".
    form->topButtonAction(Publishing::kBuyButtonTag);
    pickPicture(*form);
    // The address is set only once the upload is answered, and submitting before that would be
    // refused.
    runUntil([&] { return form->selectFilePath().has_value(); });
    // Keeps the picture alive after the form lets go of it, so the button's image can still be
    // compared with it after the form is emptied.
    const platform::ImagePtr picked = form->selectedImage();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(form->uploadImageButton().imageForState(platform::ControlState::Normal), picked);

    fill(*form, " 求购龙井 ", "05718888", "要明前 ");
    form->submitButtonAction();
    settle();
    // The at(0) throws if no request arrived, which ends the test instead of reading a request
    // that is not there.
    const RecordedRequest sent = requestsOf(kPublishAction).at(0);
    EXPECT_EQ(sent.queryValue("customizeTabId"), kBoardTabId);
    EXPECT_EQ(sent.queryValue("appId"), "1001");
    EXPECT_EQ(sent.queryValue("pic"), "http://pics.example/p1.jpg");
    EXPECT_EQ(sent.queryValue("type"), "1");
    // The spaces around the title and the text are sent as typed; white space matters only to the
    // check for emptiness.
    EXPECT_EQ(sent.queryValue("title"), " 求购龙井 ");
    EXPECT_EQ(sent.queryValue("phone"), "05718888");
    EXPECT_EQ(sent.queryValue("detailDescription"), "要明前 ");
    EXPECT_EQ(sent.queryValue("memberId"), "m7");
    EXPECT_EQ(sent.queryValue("merchantId"), "300");

    EXPECT_EQ(form->progressHUD()->status(), "提交成功");
    EXPECT_EQ(form->titleField().text(), "");
    EXPECT_EQ(form->mobileField().text(), "");
    EXPECT_EQ(form->contentTextView().text(), "");
    EXPECT_FALSE(form->selectFilePath().has_value());
    EXPECT_EQ(form->selectedImage(), nullptr);
    // The button goes back to some other image than the picked one, since a picture left there
    // would seem still attached.
    EXPECT_NE(form->uploadImageButton().imageForState(platform::ControlState::Normal), picked);
    // The entries are emptied but the mode reads 1, the same as the type just sent, so a next post
    // would keep the chosen kind.
    EXPECT_EQ(form->publicMode(), 1);
    EXPECT_FALSE(form->topButton2().isEnabled());
}

TEST_F(PostPublishingTest, RefusedAndFailedPostsKeepTheFormAndSayWhy) {
    const auto form = openForm();
    serve(kPublishAction, {{"isSuccess", false}});
    fill(*form, "茶", "0571", "好茶");
    form->submitButtonAction();
    settle();
    // Without a picture the parameter is missing altogether, not empty.
    EXPECT_EQ(requestsOf(kPublishAction).at(0).query.count("pic"), 0u);
    EXPECT_EQ(requestsOf(kPublishAction).at(0).queryValue("type"), "2");
    EXPECT_EQ(form->progressHUD()->status(), "提交失败");
    EXPECT_EQ(form->titleField().text(), "茶");

    // A failed request keeps the form too; a text too long for the request's address (the server
    // answers 414) says so.
    for (const RequestFailure& failure : requestFailures("网络错误")) {
        SCOPED_TRACE(failure.status);
        // Replaces the reply of the round before. The form is not filled again, so each round also
        // depends on the entries having survived the previous failure.
        fail(kPublishAction, failure.status);
        form->submitButtonAction();
        settle();
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), failure.said);
        // The alert has to go before the next round, or visibleAlert could find the old one and
        // hide that no new one came.
        visibleAlert()->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(form->titleField().text(), "茶");
        EXPECT_EQ(form->contentTextView().text(), "好茶");
    }
}

// A post sent while its picture is on its way would go without it: it is refused until the upload ends.
TEST_F(PostPublishingTest, NoPostGoesWhileItsPictureIsUploading) {
    // The body does not matter, as this reply is never delivered.
    serveUpload("{}", /*silent=*/true);
    serve(kPublishAction, {{"isSuccess", true}});
    const auto form = openForm();
    pickPicture(*form);
    ASSERT_TRUE(form->pictureFlow()->isUploading());
    fill(*form, "茶", "0571", "好茶");
    form->submitButtonAction();
    // Checked without settling: the refusal comes from within the submit call itself.
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "图片正在上传，请稍后提交");
    EXPECT_EQ(form->titleField().text(), "茶");
    // Nothing else would end the unanswered upload, so the server is stopped before the last
    // settle.
    stopServer();
    settle();
}

// A second pick replaces the first upload: the form shows and sends the second picture only.
TEST_F(PostPublishingTest, TheShownPictureAndTheSentAddressComeFromTheSameUpload) {
    serveUpload(R"({"status":true,"url":"http://pics.example/first.jpg"})", /*silent=*/true);
    const auto form = openForm();
    pickPicture(*form, "tea1.png");
    // The first upload must have reached the server before the reply is changed; otherwise it
    // could be answered with the second address and the test would prove nothing.
    runUntil([&] { return server_->requestsFor(kUploadPath).size() == 1; });
    serveUpload(R"({"status":true,"url":"http://pics.example/second.jpg"})");
    pickPicture(*form, "branch1.png");
    runUntil([&] { return form->selectFilePath().has_value(); });
    // Gives the replaced upload time to interfere, so the checks below would catch a late change
    // by it.
    settle();
    EXPECT_EQ(*form->selectFilePath(), "http://pics.example/second.jpg");
    ASSERT_NE(form->selectedImage(), nullptr);
    const auto second = platform::Image::fromFile(sourcePath("examples/demo/server/pictures/branch1.png"));
    // The expected picture is loaded separately and is another object, so the two are compared by
    // size.
    EXPECT_EQ(form->selectedImage()->size(), second->size());
    EXPECT_EQ(form->uploadImageButton().imageForState(platform::ControlState::Normal), form->selectedImage());
}

TEST_F(PostPublishingTest, TheBarButtonOpensOwnPostsAndALongTitleKeepsTheKeyboard) {
    // An empty page is enough for the list of own posts, which asks for its posts when it opens.
    serve(kPostPages, postPage({}, 1, 0));
    const auto form = openForm();
    form->searchButtonAction();
    const auto* own =
        dynamic_cast<supplydemand::QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController*>(topScreen());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->title(), "我的供求");
    navigation_->popViewController(false);
    settle();

    form->titleField().becomeFirstResponder();
    // One letter past the limit of forty: the return key runs the title's check and leaves the
    // field active so the title can be shortened at once.
    form->titleField().setText(std::string(41, 'a'));
    form->titleField().pressReturn();
    EXPECT_TRUE(form->titleField().isFirstResponder());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "标题太长");
}

// In a tab under a navigation bar the form's scroll view ends above the tab bar, and a finger reaches
// "提交" where the form first shows, without scrolling.
TEST_F(PostPublishingTest, TheSubmitButtonIsWithinReachAboveTheTabBar) {
    // Gives the home entry's layout the bar heights, 49 and 44, that the expected content height
    // subtracts below. It is written before the form is created.
    platform::writePropertyList(
        bundle_.file("config.plist"),
        {{"Templates",
          {{"layout16", {{"templateType", 1}, {"tabBarHeight", 49}, {"navigationBarHeight", 44}}}}}});
    // Made through the registry and not with openForm, because the form has to sit in a navigation
    // stack inside a tab bar here.
    auto form = std::dynamic_pointer_cast<Publishing>(
        context_->screenRegistry().create("QuonPhoto_Info_Post_TabLayout1PublicInfoViewController"));
    ASSERT_NE(form, nullptr);
    auto tabs = std::make_shared<platform::TabBarController>();
    tabs->setViewControllers({std::make_shared<platform::NavigationController>(form)});
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(tabs);
    window_->makeKeyAndVisible();

    const double contentArea = VornBaseViewController::getViewFrameHeight() - 44 - 49;
    EXPECT_EQ(form->containerScrollView().frame().height(), contentArea);
    EXPECT_LE(form->submitButton().frame().maxY(), contentArea);
    // A tap at the button's place, not a direct call of its action. The alert about the empty
    // title then shows that the touch got through to the form check.
    ASSERT_TRUE(platform::tap(form->submitButton()));
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "请输入标题");
}

}  // namespace
}  // namespace vorn::testing
