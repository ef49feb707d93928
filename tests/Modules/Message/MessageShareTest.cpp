/*
 * Checks the text a push message is shared with, first through pushMessageShare() alone and then
 * from the detail screen's share button. The fixture stores a pushed message, opens the list and
 * taps its row, so the detail screen is reached as a user reaches it. A share tap asks the fake
 * server for store links, and the finished text is read back from the share kit's single shared
 * action sheet. Because that sheet is shared, a menu is closed before the next tap.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Message/Message_CenterLayout1DetailLayout1ViewController.h"
#include "Classes/Modules/Message/Message_CenterLayout1ViewController.h"
#include "Classes/Modules/Message/PushMessageShare.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/ShareText.h"
#include "Library/RShareKit/RSharerActionSheet.h"
#include "tests/Modules/Message/MessageListTestSupport.h"

namespace vorn::testing {
namespace {

constexpr const char* kLinkPath = "/Vornia/tabs_getQRCodeByProjectId.action";

TEST(ShareTextTest, AMessageSharesWholeWhenItFitsAndIsCutToLeaveRoomForTheAppAndTheLink) {
    const std::string link = "\n茶馆iOS版本:http://d.example/ios";
    // Markup is stripped from the title, and the entity after "到了" leaves nothing behind: the
    // single space before "来自茶馆" is the one the app text starts with.
    const PushMessageShare fits = pushMessageShare("<b>新茶</b>", "到了&nbsp;", " 来自茶馆", link);
    EXPECT_EQ(fits.title, "新茶");
    EXPECT_EQ(fits.content, "新茶 到了 来自茶馆" + link);

    // Only the 400-character body gives way. The title stays in front, six dots mark the cut, and
    // the app text and link follow whole, because a shortened link would no longer open. The limit
    // of 140 counts displayUnits(), not bytes.
    const PushMessageShare cut = pushMessageShare("标题", std::string(400, 'x'), " 来自茶馆", link);
    EXPECT_LE(screens::displayUnits(cut.content), 140);
    EXPECT_TRUE(cut.content.starts_with("标题 xxx"));
    EXPECT_TRUE(cut.content.ends_with("...... 来自茶馆" + link)) << cut.content;

    EXPECT_EQ(pushMessageShare("t", "b", " app", "").content, "t b app");
}

class MessageShareTest : public MessageListTest {
  protected:
    void SetUp() override {
        MessageListTest::SetUp();
        // The display name set here is the "茶馆" that the expected texts carry, both in "来自茶馆" and
        // in front of the platform names of the link.
        platform::writePropertyList(bundle_.file("Info.plist"), {{"CFBundleDisplayName", "茶馆"}});
        platform::writePropertyList(bundle_.file("sharer.plist"),
                                    {{"sharers", {{{"type", "RWeChatSharer"}, {"name", "微信"}}}}});
        auto project = std::make_shared<ProjectInfo>();
        project->projectID = "p1";
        context_->setProjectInfo(project);
    }

    // Returns null when the tap did not lead to the detail screen, so callers assert on the result
    // before using it. The pointer is not owning and must not be used once the navigation stack is
    // gone.
    Message_CenterLayout1DetailLayout1ViewController* openDetail() {
        VornMessageDao::sharedDao().receivePushNotification(
            {{"tabID", "1003"}, {"mainBody", "正文"}, {"aps", {{"alert", "标题"}}}});
        list_ = openList<Message_CenterLayout1ViewController>("Message_CenterLayout1ViewController");
        list_->dataTableView()->dataTableView().tapCell(cellAt(*list_, 0));
        settle();
        return dynamic_cast<Message_CenterLayout1DetailLayout1ViewController*>(topScreen());
    }
    // The item the share kit's menu shows last.
    static const sharekit::RShareItem& sharedItem() {
        return sharekit::RSharerActionSheet::defaultActionSheet().currentItem();
    }
    // The sheet object can outlive its display, so a sheet that exists but is no longer visible
    // counts as no menu.
    static platform::ActionSheet* shownMenu() {
        const auto& sheet = sharekit::RSharerActionSheet::defaultActionSheet().actionSheet();
        return sheet && sheet->isVisible() ? sheet.get() : nullptr;
    }
    void closeMenu() {
        // A failed ASSERT leaves only this helper, not the calling test. It also proves that the
        // preceding tap did bring up a menu.
        ASSERT_NE(shownMenu(), nullptr);
        shownMenu()->tapButton("取消");
        settle();
    }

    std::shared_ptr<Message_CenterLayout1ViewController> list_;
};

TEST_F(MessageShareTest, SharesTheMessageWithTheDownloadLinkFetchedOnce) {
    // The JSON arrives wrapped in a callback call. The expected link shows the mapping: code 005
    // supplies the iOS address and 007 the Android one, joined by a space after one leading line
    // break.
    server_.serve(
        kLinkPath,
        R"(vorniacallback({"platformList":[{"platformStoreCode":"005","QRCodeLinks":"http://d/ios"},)"
        R"({"platformStoreCode":"007","QRCodeLinks":"http://d/android"}]}))");
    auto* detail = openDetail();
    ASSERT_NE(detail, nullptr);

    detail->shareButton().sendActions(platform::ControlEvent::TouchUpInside);
    waitForReplies();
    // Asserted rather than expected, since the next line indexes the first request.
    ASSERT_EQ(server_.requestsFor(kLinkPath).size(), 1U);
    EXPECT_EQ(server_.requestsFor(kLinkPath)[0].queryValue("projectId"), "p1");
    const std::string link = "\n茶馆iOS版本:http://d/ios 茶馆Android版本:http://d/android";
    EXPECT_EQ(detail->shareLink(), link);
    ASSERT_NE(shownMenu(), nullptr);
    EXPECT_EQ(sharedItem().shareTitle, "标题");
    EXPECT_EQ(sharedItem().shareBody, "标题 正文 来自茶馆" + link);
    EXPECT_EQ(sharedItem().shareParams, (Dictionary{{"type", "1"}, {"scene", "1"}}));

    // The next share uses the link it has.
    closeMenu();
    detail->shareButton().sendActions(platform::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(server_.requestsFor(kLinkPath).size(), 1U);
    ASSERT_NE(shownMenu(), nullptr);
    EXPECT_EQ(sharedItem().shareBody, "标题 正文 来自茶馆" + link);
}

TEST_F(MessageShareTest, WithoutAStoreLinkTheTextGoesAloneAndTheServerIsAskedAgain) {
    // A successful reply with an empty platform list and a server error must end alike: the menu
    // still opens, with the text alone. Both rounds push the same title and body, so row 0 reads
    // the same in either.
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        server_.serve(kLinkPath, Reply{status, R"(vorniacallback({"platformList":[]}))"});
        auto* detail = openDetail();
        ASSERT_NE(detail, nullptr);
        for (std::size_t tap = 1; tap <= 2; ++tap) {
            // Counting from just before the tap keeps the check independent of requests made by
            // earlier taps or by the first status.
            const std::size_t before = server_.requestsFor(kLinkPath).size();
            detail->shareButton().sendActions(platform::ControlEvent::TouchUpInside);
            waitForReplies();
            EXPECT_EQ(server_.requestsFor(kLinkPath).size(), before + 1);
            EXPECT_EQ(sharedItem().shareBody, "标题 正文 来自茶馆");
            EXPECT_FALSE(platform::ProgressHud::shared()->isVisible());
            closeMenu();
        }
        // The old stack and window are dropped so that the second status starts from newly opened
        // screens.
        navigation_.reset();
        window_.reset();
    }
}

}  // namespace
}  // namespace vorn::testing
