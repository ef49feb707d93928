// The form screens of both layouts: the description, the fields, the photo uploads, the checks, the
// submission and the sent record.
#include <gtest/gtest.h>

#include <tuple>

#include "Classes/Modules/FlexiForm/FlexiFormIntroPage.h"
#include "Classes/Modules/FlexiForm/FlexiFormSubmission.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormRadioView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormTextViews.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormTitleView.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/FailedUploads.h"
#include "tests/Modules/FlexiForm/FlexiFormTest.h"

namespace vorn::testing {
namespace {

using namespace vorn::form;

// The screens are made by class name, so these strings have to match the names the classes are
// known by.
constexpr const char* kLayout1 = "Flexi_FormLayout1ViewController";
constexpr const char* kLayout2 = "Flexi_FormLayout2ViewController";

class FormScreenTest : public FlexiFormTest {
  protected:
    // Gives the first field with the title, so of the two titled "店铺" it finds the text field and
    // not the email. When no title matches, it records a failure and hands back the first field so
    // that the test can go on; the form therefore needs at least one.
    static VornFlexiFormBaseView& fieldTitled(const FlexiFormScreen& screen, const std::string& title) {
        for (const auto& view : screen.flexiSendViewList()) {
            if (view->title() == title) {
                return *view;
            }
        }
        ADD_FAILURE() << "no field " << title;
        return *screen.flexiSendViewList().front();
    }
    // Types into a text field as a person does: the editing begins, the text goes in, the editing ends.
    static void typeInto(VornFlexiFormBaseView& view, const std::string& text) {
        // The cast is to a reference, so a field that takes no text throws here instead of passing
        // on a null.
        auto& input = dynamic_cast<VornFlexiFormTextInputView&>(view).input();
        input.becomeFirstResponder();
        input.setText(text);
        // The tests do not call configureSendValue after typing: the screen itself has to take the
        // text over from the editing events.
        input.resignFirstResponder();
    }
    static void press(platform::Control& control) {
        control.sendActions(platform::ControlEvent::TouchUpInside);
    }

    // Ten records, of which six become fields to send. The text block and the two intro rows only
    // show something, and "video" is no known type. The comma in "2,3人" and the shared title "店铺"
    // are there to try the escaping of the lists and the pairing of titles with values.
    static Dictionary teaForm() {
        return Dictionary::array(
            {field("intro_form", "", 0, {{"formDesc", "请&amp;lt;预约&amp;gt;"}}), field("text", "姓名", 1),
             field("intro_button", "须知", 0, {{"formDesc", "<p>须知</p>"}}), field("video", "视频"),
             field("radio", "人数", 1, {{"inputValue", "1人_2,3人_更多"}}),
             field("intro_button", "流程", 0, {{"formDesc", "<p>流程</p>"}}), field("text", "店铺"),
             field("email", "店铺"), field("date", "日期"), field("camera", "照片")});
    }

    // Stores and serves the same description: the fields stand as soon as the screen shows, and
    // the reply that settle waits for changes nothing. Each call starts a new screen, so a loop
    // can use it for every round.
    std::shared_ptr<FlexiFormScreen> showTeaForm(const std::string& className = kLayout1,
                                                 const std::string& tabId = "60") {
        storeDescription(tabId, teaForm());
        serve(kGetFormAction, teaForm());
        auto screen = showForm(className, tabId);
        settle();
        return screen;
    }
};

TEST_F(FormScreenTest, StoredDescriptionShowsAtOnceAndTheReplyReplacesTheCopy) {
    storeDescription("60", Dictionary::array({field("text", "姓名")}));
    serve(kGetFormAction, Dictionary::array({field("text", "电话"), field("text", "地址")}));
    auto screen = showForm(kLayout1, "60");
    // Checked before settle: the field can only come from the stored copy, and there is no
    // indicator since nothing is waited for.
    ASSERT_EQ(screen->flexiSendViewList().size(), 1U);
    EXPECT_FALSE(screen->progressHUD()->isVisible());
    settle();
    EXPECT_EQ(requestsOf(kGetFormAction).at(0).queryValue("customizeTabId"), "60");
    // The form on display stays; the next opening shows the new description.
    EXPECT_EQ(screen->flexiSendViewList().size(), 1U);
    EXPECT_EQ(storedDescription("60").size(), 2U);

    // A reply that is no list leaves the stored copy as it was.
    serve(kGetFormAction, {{"status", 0}});
    screen = showForm(kLayout1, "60");
    settle();
    EXPECT_EQ(storedDescription("60").size(), 2U);

    // An empty reply differs from one that is no list: it removes the stored copy. The screen on
    // display still shows the two fields it was built from.
    serve(kGetFormAction, nullptr);
    screen = showForm(kLayout1, "60");
    EXPECT_EQ(screen->flexiSendViewList().size(), 2U);
    settle();
    EXPECT_TRUE(platform::isAbsent(storedDescription("60")));

    // With nothing stored the screen waits for the server behind the indicator.
    serve(kGetFormAction, Dictionary::array({field("text", "电话")}));
    screen = showForm(kLayout1, "60");
    EXPECT_EQ(hudOf(*screen), "加载中...");
    EXPECT_TRUE(screen->flexiSendViewList().empty());
    EXPECT_TRUE(screen->submitButton().isHidden());
    settle();
    EXPECT_FALSE(screen->progressHUD()->isVisible());
    EXPECT_EQ(screen->flexiSendViewList().size(), 1U);
    EXPECT_FALSE(screen->submitButton().isHidden());

    fail(kGetFormAction);
    // The reply before has filled the store again. It is emptied so that the failed request leaves
    // the screen with nothing to show and the failure has to be told.
    VornLocalManager::sharedManager().saveData(nullptr, "Flexi-Form-60");
    screen = showForm(kLayout1, "60");
    settle();
    EXPECT_EQ(alertShown().first, "加载失败");
    EXPECT_FALSE(screen->progressHUD()->isVisible());
}

TEST_F(FormScreenTest, BuildsKnownKindsInOrderWithTheIntroRowsTogether) {
    auto screen = showTeaForm();
    std::vector<std::string> titles;
    for (const auto& view : screen->flexiSendViewList()) {
        titles.push_back(view->title());
    }
    // The text block, the intro rows and the unknown "video" are missing from the list of fields
    // to send; the rest keep the description's order.
    EXPECT_EQ(titles, (std::vector<std::string>{"姓名", "人数", "店铺", "店铺", "日期", "照片"}));
    ASSERT_NE(screen->groupView(), nullptr);
    EXPECT_EQ(screen->groupView()->valueCount(), 2);
    // Text block, name, group (where the first intro row stood), then the rest, 10 points apart.
    const auto& name = fieldTitled(*screen, "姓名");
    EXPECT_EQ(screen->groupView()->frame().y(), name.frame().y() + name.frame().height() + 10);
    const auto& photo = fieldTitled(*screen, "照片");
    EXPECT_EQ(screen->submitButton().frame().y(), photo.frame().y() + photo.frame().height() + 10);
    // The content ends 340 points below the submit button, so even the last fields can be scrolled
    // well up.
    EXPECT_EQ(screen->containerScrollView().contentSize().height,
              screen->submitButton().frame().maxY() + 340);

    // Row 1 is the second intro record, although other fields stand between the two in the
    // description.
    press(*screen->groupView()->rowButtons()[1]);
    // Lets the push end before the top screen is read.
    advance(1);
    auto* intro = dynamic_cast<FlexiFormIntroPage*>(topScreen());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->title(), "流程");
}

TEST_F(FormScreenTest, ShopNameFillsOnlyTextFieldsLabelledShop) {
    storeDescription("60", teaForm());
    serve(kGetFormAction, teaForm());
    // The name is set before showForm asks for the view, so it is there when the fields are built.
    // No settle is needed: the fields come from the stored copy.
    auto screen = showForm(kLayout1, "60", [](FlexiFormScreen& shown) { shown.setShopName("西湖茶馆"); });
    const auto& views = screen->flexiSendViewList();
    // Places 2 and 3 are both titled "店铺"; the first is a text field and gets the name, the second
    // an email field and stays empty.
    EXPECT_EQ(dynamic_cast<VornFlexiFormFieldView&>(*views[2]).contentField().text(), "西湖茶馆");
    // The name already counts as the value to send, without any editing.
    EXPECT_EQ(views[2]->sendValue(), "西湖茶馆");
    EXPECT_EQ(dynamic_cast<VornFlexiFormFieldView&>(*views[3]).contentField().text(), "");
    EXPECT_FALSE(views[3]->sendValue().has_value());
    // The shop's detail opens the form through the shared operation.
    EXPECT_NE(dynamic_cast<ShopNameReceiver*>(screen.get()), nullptr);
}

TEST_F(FormScreenTest, SubmitsEscapedListsAndKeepsTheSentForm) {
    auto screen = showTeaForm();
    serve(kSaveFormAction, {{"isSuccess", true}, {"id", 777}});
    // The comma is typed on purpose: commas also separate the entries of the lists that are sent.
    typeInto(fieldTitled(*screen, "姓名"), "张,三");
    auto& people = dynamic_cast<VornFlexiFormRadioView&>(fieldTitled(*screen, "人数"));
    press(*people.optionButtons()[1]);
    press(screen->submitButton());
    settle();
    const RecordedRequest sent = requestsOf(kSaveFormAction).at(0);
    EXPECT_EQ(sent.queryValue("customizeTabId"), "60");
    EXPECT_EQ(sent.queryValue("projectId"), "1001");
    EXPECT_EQ(sent.queryValue("token"), "tok_1001");
    // Each title is escaped by itself and the results are joined with bare commas, so a comma
    // inside an entry cannot be taken for a separator.
    EXPECT_EQ(sent.queryValue("fieldKey"),
              platform::join({platform::escapeQueryValue("姓名"), platform::escapeQueryValue("人数"),
                              platform::escapeQueryValue("店铺"), platform::escapeQueryValue("店铺"),
                              platform::escapeQueryValue("日期"), platform::escapeQueryValue("照片")},
                             ","));
    const std::vector<std::string> values = platform::split(sent.queryValue("fieldValue"), ",");
    // Still six parts, although the name and the chosen option each hold a comma: both travel as
    // "%2C".
    ASSERT_EQ(values.size(), 6U);
    EXPECT_EQ(values[0], "%E5%BC%A0%2C%E4%B8%89");
    EXPECT_EQ(values[1], "2%2C3%E4%BA%BA");
    EXPECT_EQ(values[2], "%20%20");  // an optional empty text sends two blanks
    EXPECT_EQ(values[5], " ");       // no photo: one blank, not encoded
    EXPECT_EQ(hudOf(*screen), "SUBMIT_SUCCESS");

    const auto kept = store().loadRecentFormMessages(10, "60");
    ASSERT_EQ(kept.size(), 1U);
    // The kept body is readable text again: the entries are unescaped and put in pairs as "title :
    // value" with "#^*+#" between them. The blanks sent for the empty fields stay in it, which
    // explains the runs of spaces.
    EXPECT_EQ(kept[0]["body"],
              "姓名 : 张,三 #^*+# 人数 : 2,3人  #^*+# 店铺 :     #^*+# 店铺 :     #^*+# 日期 :   "
              " #^*+# 照片 :   ");
    // A form just sent is kept under the title for one not yet replied to.
    EXPECT_EQ(kept[0]["title"], "未回复");
    // The server's number is kept as text.
    EXPECT_EQ(kept[0]["id"], "777");
    EXPECT_EQ(kept[0]["senddate"], platform::currentDateText("yyyy-MM-dd"));
    // The form is ready for the next one.
    EXPECT_EQ(dynamic_cast<VornFlexiFormFieldView&>(fieldTitled(*screen, "姓名")).contentField().text(), "");
    // The radio is back on its first option, which is its reset state.
    EXPECT_EQ(people.sendValue(), "1人");

    // Refused: the values stay and nothing is kept.
    serve(kSaveFormAction, {{"isSuccess", false}});
    // The name has to be typed again: the success before emptied it, and an empty required field
    // would stop this submission ahead of the request.
    typeInto(fieldTitled(*screen, "姓名"), "李四");
    press(screen->submitButton());
    settle();
    EXPECT_EQ(hudOf(*screen), "SUBMIT_FAIL");
    EXPECT_EQ(fieldTitled(*screen, "姓名").sendValue(), "李四");
    // Still the one form of the first submission.
    EXPECT_EQ(store().loadRecentFormMessages(10, "60").size(), 1U);
}

// A form the server took but the device cannot keep among the sent ones is said so: the list will not
// show it.
TEST_F(FormScreenTest, ASentFormThatCannotBeKeptIsSaidSo) {
    auto screen = showTeaForm();
    serve(kSaveFormAction, {{"isSuccess", true}, {"id", 777}});
    typeInto(fieldTitled(*screen, "姓名"), "张三");
    press(*dynamic_cast<VornFlexiFormRadioView&>(fieldTitled(*screen, "人数")).optionButtons()[1]);
    // The database goes only after the form is filled in, so the one step that can fail is keeping
    // the sent form.
    loseTheDatabase();
    press(screen->submitButton());
    settle();
    // The two messages stand side by side: the submission did succeed, and the alert speaks only
    // of the record.
    EXPECT_EQ(hudOf(*screen), "SUBMIT_SUCCESS");
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "表单已提交，但未能保存到记录中");
}

// A form whose request failed keeps its values and is not kept as sent; a failure that means the values
// are too long says so.
TEST_F(FormScreenTest, AFailedSubmissionSaysWhyAndKeepsTheValues) {
    auto screen = showTeaForm();
    // Typed once for all rounds: each later submission gets past the required check only because
    // the failure before it kept the name.
    typeInto(fieldTitled(*screen, "姓名"), "李四");
    for (const RequestFailure& failure : requestFailures("SUBMIT_ERROR_STRING")) {
        SCOPED_TRACE(failure.status);
        fail(kSaveFormAction, failure.status);
        press(screen->submitButton());
        settle();
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), failure.said);
        // Taken away without animation, so that the next round finds its own alert and not this
        // one.
        visibleAlert()->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(fieldTitled(*screen, "姓名").sendValue(), "李四");
    }
    // One request for each failure: the screen does not retry by itself, and it accepts a new
    // submission after a failed one.
    EXPECT_EQ(requestsOf(kSaveFormAction).size(), 2U);
    EXPECT_TRUE(store().loadRecentFormMessages(10, "60").empty());
}

TEST_F(FormScreenTest, ChecksStopAtTheFirstFieldAndOneSubmissionAtATime) {
    auto screen = showTeaForm();
    serve(kSaveFormAction, {{"isSuccess", true}, {"id", 1}}, true);  // never answers
    // Nothing is typed yet, so the required name stops the submission. Only its message is shown.
    press(screen->submitButton());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "TIP_STRING");
    EXPECT_EQ(visibleAlert()->message(), "姓名不能为空");
    visibleAlert()->dismissWithClickedButtonIndex(0);
    typeInto(fieldTitled(*screen, "姓名"), "张三");
    press(screen->submitButton());
    EXPECT_TRUE(screen->isSubmitting());
    // The first request is still open, so this press must not start a second.
    press(screen->submitButton());
    runUntil([&] { return requestsOf(kSaveFormAction).size() == 1; });
    // The wait above ends as soon as the first request arrives. These extra turns give a second
    // one time to show up; without them the count could be read too early.
    for (int turn = 0; turn < 20; ++turn) {
        platform::RunLoop::main().runOnce();
    }
    EXPECT_EQ(requestsOf(kSaveFormAction).size(), 1U);
}

TEST_F(FormScreenTest, RequiredPhotoHoldingTheResetBlankCountsAsMissing) {
    storeDescription("60", Dictionary::array({field("camera", "照片", 1)}));
    serve(kGetFormAction, Dictionary::array({field("camera", "照片", 1)}));
    auto screen = showForm(kLayout1, "60");
    settle();
    auto& photo = fieldTitled(*screen, "照片");
    // The reset leaves a single blank, which is a value and not none. A check that looks only for
    // a missing or empty value would let the form through without a picture.
    photo.resetView();
    ASSERT_EQ(photo.sendValue(), " ");
    press(screen->submitButton());
    ASSERT_NE(visibleAlert(), nullptr);
    // The photo has its own wording, from the "请上传%@" text, and not the "不能为空" of the other
    // fields.
    EXPECT_EQ(visibleAlert()->message(), "请上传照片");
    EXPECT_TRUE(requestsOf(kSaveFormAction).empty());
}

TEST_F(FormScreenTest, PhotoUploadsUnderTheFormsTagAndItsPictureIsKeptWhenSent) {
    auto screen = showTeaForm();
    // The address holds ".." and a blank to show that the value is sent as the server gave it,
    // while the local file gets a cleaned name, here "f_1.jpg".
    serveUpload(R"({"status":true,"url":"http://pics.example/up/../f 1.jpg","msg":""})");
    serve(kSaveFormAction, {{"isSuccess", true}, {"id", 5}});
    auto& photo = dynamic_cast<VornFlexiFormCameraView&>(fieldTitled(*screen, "照片"));
    press(photo.uploadButton());
    pickPicture();
    EXPECT_EQ(hudOf(*screen), "WAITING_STRING");
    // The file path appears once the upload has ended well, so it serves as the signal to go on.
    runUntil([&] { return screen->selectFilePath().has_value(); });
    EXPECT_EQ(photo.sendValue(), "http://pics.example/up/../f 1.jpg");
    EXPECT_FALSE(screen->progressHUD()->isVisible());

    typeInto(fieldTitled(*screen, "姓名"), "张三");
    press(screen->submitButton());
    settle();
    // The picture is looked for in the documents directory only after the submission went through.
    const std::string kept = platform::appendingPathComponent(
        platform::FileManager::defaultManager().documentsDirectory(), "f_1.jpg");
    EXPECT_TRUE(platform::FileManager::defaultManager().fileExists(kept));
    // Sent and forgotten: the next form does not carry it.
    EXPECT_FALSE(screen->selectFilePath().has_value());
    EXPECT_EQ(photo.sendValue(), " ");
}

// The person waits on the photo field: a failed upload is told, and the field goes back to no picture.
TEST_F(FormScreenTest, AFailedPhotoUploadIsToldAndTheFieldIsReset) {
    for (const char* layout : {kLayout1, kLayout2}) {
        for (const FailedUpload& failure : failedUploads("UPLOAD_FAILURE_MESSAGE")) {
            SCOPED_TRACE(std::string(layout) + ", " + failure.name);
            server_->serve(kPictureUploadPath, failure.reply);
            // Uploads add up over the rounds. Counting from here keeps the wait below from ending
            // on an earlier round's upload before this one has begun.
            const std::size_t uploadsBefore = uploads().size();
            // The tab has to be of the same layout as the class: "60" belongs to the first, "61"
            // to the second.
            auto screen = showTeaForm(layout, layout == kLayout1 ? "60" : "61");
            auto& photo = dynamic_cast<VornFlexiFormCameraView&>(fieldTitled(*screen, "照片"));
            press(photo.uploadButton());
            pickPicture();
            runUntil(
                [&] { return uploads().size() > uploadsBefore && !screen->pictureFlow()->isUploading(); });
            settle();
            EXPECT_EQ(screen->progressHUD()->mark(), platform::ProgressHudMark::Error);
            EXPECT_EQ(hudOf(*screen), failure.said);
            EXPECT_FALSE(screen->selectFilePath().has_value());
            // The indicator is shared by all screens, so this round's error mark has to go before
            // the next round reads it.
            platform::ProgressHud::shared()->dismiss();
        }
    }
}

TEST_F(FormScreenTest, LayoutTwoPutsTitlesAboveAndKeepsItsUploadsApart) {
    auto first = showTeaForm(kLayout2, "61");
    EXPECT_EQ(fieldTitled(*first, "姓名").frame().height(), 40);  // text keeps its title beside
    EXPECT_EQ(fieldTitled(*first, "日期").frame().height(), 70);  // the others have it above
    EXPECT_EQ(fieldTitled(*first, "照片").frame().height(), 85);
    press(first->submitButton());
    ASSERT_NE(visibleAlert(), nullptr);
    // The same check as in the first layout, but the alert is titled "SUBMIT_STRING" and not
    // "TIP_STRING".
    EXPECT_EQ(visibleAlert()->title(), "SUBMIT_STRING");
    visibleAlert()->dismissWithClickedButtonIndex(0);

    // The second tab's upload ends: the first tab's form hears nothing of it.
    auto& firstPhoto = dynamic_cast<VornFlexiFormCameraView&>(fieldTitled(*first, "照片"));
    // This upload gets no answer, so the first form stays in the middle of it while the second one
    // works.
    serveUpload("", true);
    press(firstPhoto.uploadButton());
    pickPicture();
    // The first upload must have reached the server before the reply is changed below; otherwise
    // it could be given the second one's answer.
    runUntil([&] { return uploads().size() == 1; });
    const auto keepFirst = first;
    serveUpload(R"({"status":true,"url":"http://pics.example/g.jpg"})");
    // The same layout on another tab, so the class alone cannot tell the two forms' uploads apart.
    auto second = showTeaForm(kLayout2, "62");
    auto& secondPhoto = dynamic_cast<VornFlexiFormCameraView&>(fieldTitled(*second, "照片"));
    press(secondPhoto.uploadButton());
    pickPicture();
    runUntil([&] { return second->selectFilePath().has_value(); });
    EXPECT_EQ(secondPhoto.sendValue(), "http://pics.example/g.jpg");
    EXPECT_FALSE(keepFirst->selectFilePath().has_value());
    // None, not the blank of a reset: the first field was neither filled nor cleared.
    EXPECT_FALSE(firstPhoto.sendValue().has_value());
    // Shows that the first upload is still waiting, and so the empty value above is not that of an
    // upload already ended.
    EXPECT_TRUE(keepFirst->pictureFlow()->isUploading());
}

TEST_F(FormScreenTest, LayoutTwoReturnsToTheTopWhenATextAreaIsDone) {
    const Dictionary form = Dictionary::array({field("text", "姓名"), field("textarea", "说明")});
    // The last entry says whether the layout scrolls back to the top when the editing ends.
    for (const auto& [className, tabId, returns] :
         {std::tuple{kLayout1, "60", false}, std::tuple{kLayout2, "61", true}}) {
        SCOPED_TRACE(className);
        storeDescription(tabId, form);
        serve(kGetFormAction, form);
        auto screen = showForm(className, tabId);
        settle();
        auto& note = dynamic_cast<VornFlexiFormTextInputView&>(fieldTitled(*screen, "说明"));
        typeInto(fieldTitled(*screen, "姓名"), "张三");
        note.input().becomeFirstResponder();
        advance(1);
        const double raised = screen->containerScrollView().contentOffset().y;
        // Editing brings the field to 10 points below the top edge of the scroll view, in both
        // layouts.
        EXPECT_EQ(raised, note.frame().y() - 10);
        note.input().setText("靠窗");
        note.input().resignFirstResponder();
        advance(1);
        EXPECT_EQ(note.sendValue(), "靠窗");
        // The second layout goes back to 0, while the first stays where the editing had moved it.
        EXPECT_EQ(screen->containerScrollView().contentOffset().y, returns ? 0 : raised);
    }
}

TEST_F(FormScreenTest, IntroPageIsSizedToItsContent) {
    auto screen = showTeaForm();
    press(*screen->groupView()->rowButtons()[0]);
    advance(1);
    auto* intro = dynamic_cast<FlexiFormIntroPage*>(topScreen());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->title(), "须知");
    // The scroll view's height less 20 is the least height of the page. A short text is stretched
    // to it.
    const double visible = intro->containerScrollView().frame().height() - 20;
    intro->detailDescriptionWebView().finishLoad();
    EXPECT_EQ(intro->detailDescriptionWebView().frame().height(), visible);
    EXPECT_EQ(intro->containerView().frame().height(), visible);

    std::string longText;
    for (int line = 0; line < 80; ++line) {
        longText += "<p>预约保留三十分钟，如需取消请提前致电。</p>";
    }
    // The page is made directly, without a form's row, so it gets its record through setDataInfo
    // before it is pushed.
    auto page = std::make_shared<Flexi_FormLayout1DetailViewController>();
    page->setDataInfo(field("intro_button", "长文", 0, {{"formDesc", longText}}));
    navigation_->pushViewController(page, false);
    // The height the page's content takes, as the web view lays it out.
    page->detailDescriptionWebView().scrollView().setContentSize({300, 1200});
    page->detailDescriptionWebView().finishLoad();
    const double content = page->detailDescriptionWebView().scrollView().contentSize().height;
    // Makes sure the text is taller than the least height; otherwise the next check could not tell
    // the two rules apart.
    ASSERT_GT(content, visible);
    EXPECT_EQ(page->containerView().frame().height(), content);
    // The container's top margin counts twice, once above the text and once below it.
    EXPECT_EQ(page->containerScrollView().contentSize().height,
              2 * page->containerView().frame().y() + content);
}

// The web view is as tall as its text inside the page's scroll view, so it cannot move itself: a finger
// dragging on the text moves the page, down to the end of a text three screens long.
TEST_F(FormScreenTest, ALongIntroPageScrollsToItsEndUnderTheFinger) {
    const auto form = showTeaForm();
    auto page = std::make_shared<Flexi_FormLayout1DetailViewController>();
    page->setDataInfo(field("intro_button", "长文", 0, {{"formDesc", "<p>预约保留三十分钟。</p>"}}));
    navigation_->pushViewController(page, false);
    platform::ScrollView& outer = page->containerScrollView();
    const double screen = outer.frame().height();
    // Three screens of text, so that one stroke cannot reach the end and the page has to move
    // several times.
    page->detailDescriptionWebView().scrollView().setContentSize({300, 3 * screen});
    page->detailDescriptionWebView().finishLoad();
    advance(2);  // the loading panel goes
    // The furthest offset: the content's height less the part that is visible.
    const double end = outer.contentSize().height - screen;
    ASSERT_GT(end, screen);

    // The page's area in window coordinates, cut to the window, so that the strokes begin and end
    // on a visible part of the text.
    const platform::Rect onScreen =
        outer.convertRect(outer.bounds(), nullptr).intersection(window_->bounds());
    const platform::Point from{onScreen.midX(), onScreen.maxY() - 20};
    // Ten strokes are more than enough for this length. The bound makes a page that does not move
    // fail below instead of looping for ever.
    for (int stroke = 0; stroke < 10 && outer.contentOffset().y < end; ++stroke) {
        const platform::StrokeResult result =
            platform::stroke(*window_, from, {from.x, onScreen.minY() + 20});
        // The stroke starts on the web view, yet the outer scroll view has to be the one that
        // moves.
        ASSERT_EQ(result.scrolled, &outer) << "stroke " << stroke;
        settle();
    }
    EXPECT_EQ(outer.contentOffset().y, end);
    // The text has not moved inside the web view; the whole way was made by the page.
    EXPECT_EQ(page->detailDescriptionWebView().scrollView().contentOffset().y, 0);
}

TEST_F(FormScreenTest, BodyPairsTitlesWithValuesAndLocalNamesAreSafe) {
    // The three pairs try a comma in a title, a missing value and a blank inside a value.
    const SentLists lists = buildSentLists({{"a,b", "1"}, {"c", std::nullopt}, {"d", "x y"}});
    EXPECT_EQ(lists.fieldKey, "a%2Cb,c,d");
    // A missing value travels as one bare blank, while the blank in "x y" is escaped as "%20". The
    // list keeps an entry for each title, so the pairs stay in step.
    EXPECT_EQ(lists.fieldValue, "1, ,x%20y");
    EXPECT_EQ(parseSendBody(lists.fieldKey, lists.fieldValue), "a,b : 1 #^*+# c :    #^*+# d : x y ");
    // A single pair is given back with no separator and no blank at its end.
    EXPECT_EQ(parseSendBody("a", "1"), "a : 1");
    EXPECT_EQ(localPictureName("http://h/p/x.jpg"), "x.jpg");
    // Only the last part of the path counts: the ".." steps and the query are dropped and the
    // blank becomes an underscore, so the name cannot lead out of its directory.
    EXPECT_EQ(localPictureName("http://h/../../etc/pass wd.png?v=1"), "pass_wd.png");
    // A last part of ".." names no file, so there is no local name at all.
    EXPECT_FALSE(localPictureName("http://h/..").has_value());
}

}  // namespace
}  // namespace vorn::testing
