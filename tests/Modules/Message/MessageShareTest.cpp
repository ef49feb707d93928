#include <gtest/gtest.h>

#include "Classes/Modules/Message/Message_CenterLayout1DetailLayout1ViewController.h"
#include "Classes/Modules/Message/Message_CenterLayout1ViewController.h"
#include "Classes/Modules/Message/PushMessageShare.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/ShareText.h"
#include "tests/Modules/Message/MessageListTestSupport.h"

namespace vorn::testing {
namespace {

constexpr const char* kLinkPath = "/Vornia/tabs_getQRCodeByProjectId.action";

TEST(ShareTextTest, AMessageSharesWholeWhenItFitsAndIsCutToLeaveRoomForTheAppAndTheLink) {
    const std::string link = "\n茶馆iOS版本:http://d.example/ios";
    const PushMessageShare fits = pushMessageShare("<b>新茶</b>", "到了&nbsp;", " 来自茶馆", link);
    EXPECT_EQ(fits.title, "新茶");
    EXPECT_EQ(fits.content, "新茶 到了 来自茶馆" + link);

    const PushMessageShare cut = pushMessageShare("标题", std::string(400, 'x'), " 来自茶馆", link);
    EXPECT_LE(screens::displayUnits(cut.content), 140);
    EXPECT_TRUE(cut.content.starts_with("标题 xxx"));
    EXPECT_TRUE(cut.content.ends_with("...... 来自茶馆" + link)) << cut.content;

    EXPECT_EQ(pushMessageShare("t", "b", " app", "").content, "t b app");
}

// The share menu of the share kit, as far as the message lists see it: a screen handed the item.
class ShareMenu : public platform::ViewController, public ShareItemReceiver {
  public:
    void setShareItem(const ShareItem& item) override { shared.push_back(item); }
    static inline std::vector<ShareItem> shared;
};

class MessageShareTest : public MessageListTest {
  protected:
    void SetUp() override {
        MessageListTest::SetUp();
        platform::writePropertyList(bundle_.file("Info.plist"), {{"CFBundleDisplayName", "茶馆"}});
        platform::writePropertyList(bundle_.file("sharer.plist"),
                                    {{"sharers", {{{"type", "WeChat"}, {"name", "微信"}}}}});
        auto project = std::make_shared<ProjectInfo>();
        project->projectID = "p1";
        context_->setProjectInfo(project);
        ShareMenu::shared.clear();
        registerScreen<ShareMenu>("RSharerActionSheet");
    }

    Message_CenterLayout1DetailLayout1ViewController* openDetail() {
        VornMessageDao::sharedDao().receivePushNotification(
            {{"tabID", "1003"}, {"mainBody", "正文"}, {"aps", {{"alert", "标题"}}}});
        list_ = openList<Message_CenterLayout1ViewController>("Message_CenterLayout1ViewController");
        list_->dataTableView()->dataTableView().tapCell(cellAt(*list_, 0));
        settle();
        return dynamic_cast<Message_CenterLayout1DetailLayout1ViewController*>(topScreen());
    }
    static const ShareItem& sharedItem() { return ShareMenu::shared.back(); }
    void closeMenu() {
        navigation_->dismissViewController(false);
        settle();
    }

    std::shared_ptr<Message_CenterLayout1ViewController> list_;
};

TEST_F(MessageShareTest, SharesTheMessageWithTheDownloadLinkFetchedOnce) {
    server_.serve(
        kLinkPath,
        R"(vorniacallback({"platformList":[{"platformStoreCode":"005","QRCodeLinks":"http://d/ios"},)"
        R"({"platformStoreCode":"007","QRCodeLinks":"http://d/android"}]}))");
    auto* detail = openDetail();
    ASSERT_NE(detail, nullptr);

    detail->shareButton().sendActions(platform::ControlEvent::TouchUpInside);
    waitForReplies();
    ASSERT_EQ(server_.requestsFor(kLinkPath).size(), 1U);
    EXPECT_EQ(server_.requestsFor(kLinkPath)[0].queryValue("projectId"), "p1");
    const std::string link = "\n茶馆iOS版本:http://d/ios 茶馆Android版本:http://d/android";
    EXPECT_EQ(detail->shareLink(), link);
    ASSERT_EQ(ShareMenu::shared.size(), 1U);
    EXPECT_EQ(sharedItem().title, "标题");
    EXPECT_EQ(sharedItem().body, "标题 正文 来自茶馆" + link);
    EXPECT_EQ(sharedItem().params, (Dictionary{{"type", "1"}, {"scene", "1"}}));
    EXPECT_NE(dynamic_cast<ShareMenu*>(navigation_->presentedViewController().get()), nullptr);

    // The next share uses the link it has.
    closeMenu();
    detail->shareButton().sendActions(platform::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(server_.requestsFor(kLinkPath).size(), 1U);
    ASSERT_EQ(ShareMenu::shared.size(), 2U);
    EXPECT_EQ(sharedItem().body, "标题 正文 来自茶馆" + link);
}

TEST_F(MessageShareTest, WithoutAStoreLinkTheTextGoesAloneAndTheServerIsAskedAgain) {
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        server_.serve(kLinkPath, Reply{status, R"(vorniacallback({"platformList":[]}))"});
        auto* detail = openDetail();
        ASSERT_NE(detail, nullptr);
        for (std::size_t tap = 1; tap <= 2; ++tap) {
            const std::size_t before = server_.requestsFor(kLinkPath).size();
            detail->shareButton().sendActions(platform::ControlEvent::TouchUpInside);
            waitForReplies();
            EXPECT_EQ(server_.requestsFor(kLinkPath).size(), before + 1);
            EXPECT_EQ(sharedItem().body, "标题 正文 来自茶馆");
            EXPECT_FALSE(platform::ProgressHud::shared()->isVisible());
            closeMenu();
        }
        navigation_.reset();
        window_.reset();
    }
}

}  // namespace
}  // namespace vorn::testing
