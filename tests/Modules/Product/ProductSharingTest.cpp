/*
 * Checks sharing from the product detail screen: the request for the share link, what the channels
 * hand to their services, and the text for the share menu. SetUp writes the application's name,
 * ids and icon into the test bundle and clears the shared objects that record what was sent. A
 * test serves the link first, because the detail asks for it while it opens, then picks a channel
 * by index and reads the recorded request. The link ties the steps together: without it copying
 * and text messages are not offered.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Product/QuonProductListLayout1DetailViewController.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ShareText.h"
#include "Library/RShareKit/Sharer/Microblog/LoginPageAnswer.h"
#include "Library/RShareKit/Sharer/Sina/RSinaSharer.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Device/TextMessages.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/TabBarController.h"
#include "tests/Modules/Product/ProductTest.h"

namespace vorn::testing {
namespace {

using product::QuonProductListLayout1DetailViewController;

constexpr const char* kDetail = "tabs_getWJProductDetail.action";
constexpr const char* kShareLink = "tabs_getShareLink.action";
// Contains an ampersand and percent escapes, so the equality checks also show that the link is
// passed on without being encoded or decoded again.
constexpr const char* kLink = "http://shop.example.com/p?id=2001&tabTitle=%E5%A5%BD%E8%8C%B6";

class ProductSharingTest : public ProductTest {
  protected:
    using Detail = QuonProductListLayout1DetailViewController;

    void SetUp() override {
        ProductTest::SetUp();
        platform::writePropertyList(bundle_.file("Info.plist"), {{"CFBundleDisplayName", "茶馆"}});
        platform::writePropertyList(bundle_.file("Settings.plist"),
                                    {{"WeChatAppId", "wx0123456789abcdef"}, {"QQAppId", "100200300"}});
        // Serves as the preview when a product has no picture of its own.
        bundle_.write("icon@2x.png", pngPicture());
        serve("tabs_getCommentList.action", R"({"pageList": []})");
        // These four objects are shared by the whole process, so requests recorded by an earlier
        // test would spoil the counts. TearDown clears them again for whatever runs next.
        platform::WeChatApi::shared().reset();
        platform::QQApi::shared().reset();
        platform::Pasteboard::general().reset();
        platform::TextMessages::shared().reset();
    }
    void TearDown() override {
        platform::WeChatApi::shared().reset();
        platform::QQApi::shared().reset();
        platform::Pasteboard::general().reset();
        platform::TextMessages::shared().reset();
        ProductTest::TearDown();
    }
    // Adds the closing phrase of the share menu text. The application's name replaces %@, so 茶馆
    // gives ,下载"茶馆"! at the end.
    Dictionary languageTexts() const override {
        Dictionary texts = ProductTest::languageTexts();
        texts["SHARE_APP_STRING3"] = ",下载\"%@\"!";
        return texts;
    }
    // The record is the server's answer, while the screen is told id 2001 in any case, so a test
    // can vary the product, even to an empty one, without changing what is asked for.
    std::shared_ptr<Detail> openDetail(const Dictionary& product = {{"id", "2001"},
                                                                    {"productName", "龙井"}}) {
        serve(kDetail, product.dump());
        auto detail = showScreen<Detail>("QuonProductListLayout1DetailViewController",
                                         [](Detail& screen) { screen.setProductId("2001"); });
        detail->view();
        settle();
        return detail;
    }
    // What the screens present goes over the whole window.
    platform::ViewController* presented() const {
        // The pointer is borrowed from the root controller, so fetch it again after a dismissal
        // instead of keeping it.
        return window_->rootViewController()->presentedViewController().get();
    }
    // Opens the sheet anew for each use, because choosing a channel takes it off the window.
    // Indexes 0 and 1 are WeChat chat and timeline, 2 and 3 QQ friend and Qzone, 4 Sina Weibo, 5 a
    // text message and 6 copying.
    static void choose(Detail& detail, int index) {
        tap(detail.shareSheetButton());
        tap(detail.shareSheet().channelButton(index));
    }
};

// The tab position can be tested just with a real tab bar, so this builds the window by hand and
// turns to openDetail for the second half.
TEST_F(ProductSharingTest, TheShareLinkRequestNamesTheBarAndTheTabPosition) {
    Dictionary data = description("layout15");
    // The added tab's id, 1020, is what the request must carry as customizeId.
    data["dataList"].push_back(tab("Product-Level3", "1020", "商品"));
    installDescription(data);
    serve(kShareLink, R"({"shareLink": "http://s/1"})");
    serve(kDetail, R"({"id": "2001"})");
    auto tabs = std::make_shared<platform::TabBarController>();
    std::vector<std::shared_ptr<platform::ViewController>> stacks;
    // Makes three filler stacks, the last of which is replaced below by the detail's own. That
    // puts the screen at index 2, the value expected as barLinkOrder.
    for (int i = 0; i < 3; ++i) {
        stacks.push_back(
            std::make_shared<platform::NavigationController>(std::make_shared<VornBaseViewController>()));
    }
    auto detail = std::dynamic_pointer_cast<Detail>(
        screens::createScreen("QuonProductListLayout1DetailViewController"));
    detail->setProductId("2001");
    stacks[2] = std::make_shared<platform::NavigationController>(detail);
    tabs->setViewControllers(stacks);
    tabs->setSelectedIndex(2);
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(tabs);
    window_->makeKeyAndVisible();
    detail->view();
    settle();
    detail->getShareLink();  // the tab bar shows the screen's tab by now
    settle();
    auto sent = requestsFor(kShareLink).back();
    EXPECT_EQ(sent.queryValue("productId"), "2001");
    EXPECT_EQ(sent.queryValue("customizeId"), "1020");
    EXPECT_EQ(sent.queryValue("hasBar"), "3");
    EXPECT_EQ(sent.queryValue("barLinkOrder"), "2");
    EXPECT_EQ(detail->shareURL(), "http://s/1");

    // With layout16 hasBar changes from 3 to 4. The screen is no longer in a tab bar, so the order
    // is 0, and no tab of the added kind is left to name.
    installDescription(description("layout16"));
    openDetail();
    sent = requestsFor(kShareLink).back();
    EXPECT_EQ(sent.queryValue("hasBar"), "4");
    EXPECT_EQ(sent.queryValue("barLinkOrder"), "0");
    EXPECT_EQ(sent.query.count("customizeId"), 0U);
}

TEST_F(ProductSharingTest, EachChannelSendsItsRequest) {
    serve(kShareLink, Dictionary{{"shareLink", kLink}}.dump());
    const auto detail = openDetail();
    // The expected preview goes through the image class's own PNG encoding, because the bytes of
    // the file need not equal an encoded copy.
    const std::string icon = platform::Image::named("icon@2x.png")->pngData();

    // Both WeChat requests go out before either is checked. The chat has the application's name as
    // title and the product as description, while the timeline joins the two in its title.
    choose(*detail, 0);
    choose(*detail, 1);
    const auto& weChat = platform::WeChatApi::shared();
    EXPECT_EQ(weChat.registeredAppId(), "wx0123456789abcdef");
    EXPECT_EQ(weChat.registeredDescription(), "demo 2.0");
    ASSERT_EQ(weChat.sentRequests().size(), 2U);
    EXPECT_EQ(weChat.sentRequests()[0].title, "茶馆");
    EXPECT_EQ(weChat.sentRequests()[1].title, "茶馆 龙井");
    EXPECT_EQ(weChat.sentRequests()[1].scene, platform::WeChatRequest::kTimeline);
    EXPECT_EQ(weChat.sentRequests()[0].description, "龙井");
    EXPECT_EQ(weChat.sentRequests()[0].webpageUrl, kLink);
    EXPECT_EQ(weChat.sentRequests()[0].thumbData, icon);  // no product picture: the application's icon
    EXPECT_FALSE(weChat.sentRequests()[0].textOnly);

    choose(*detail, 2);
    choose(*detail, 3);
    const auto& qq = platform::QQApi::shared();
    EXPECT_EQ(qq.registeredAppId(), "100200300");
    ASSERT_EQ(qq.sentRequests().size(), 2U);
    EXPECT_EQ(qq.sentRequests()[0].target, platform::QQRequest::Target::Friend);
    EXPECT_EQ(qq.sentRequests()[1].target, platform::QQRequest::Target::Qzone);
    EXPECT_EQ(qq.sentRequests()[0].previewImageData, icon);
    EXPECT_EQ(qq.sentRequests()[0].title, "茶馆");

    choose(*detail, 5);
    ASSERT_EQ(platform::TextMessages::shared().composed().size(), 1U);
    // Name, product and link are separated by two spaces, unlike the single space in the timeline
    // title.
    EXPECT_EQ(platform::TextMessages::shared().composed().front(), std::string("茶馆  龙井  ") + kLink);
    auto* composer = dynamic_cast<platform::MessageComposeViewController*>(presented());
    ASSERT_NE(composer, nullptr);
    composer->finish(platform::MessageComposeResult::Cancelled);
    // Lets the dismissal finish; until then the composer may still count as presented.
    advance(1);
    EXPECT_EQ(presented(), nullptr);

    choose(*detail, 6);
    EXPECT_EQ(platform::Pasteboard::general().string(), kLink);
    EXPECT_EQ(detail->progressHUD()->status(), "复制成功");

    // Sina Weibo: the share kit's sharer lays its compose page over the window half a second later and,
    // with no login kept, opens the service's login page over it.
    choose(*detail, 4);
    EXPECT_EQ(presented(), nullptr);
    advance(1);
    const auto sina = sharekit::visibleLoginPage();
    ASSERT_NE(sina, nullptr);
    EXPECT_EQ(sina->title(), "新浪微博");
    // The login page lies over the compose page, so the sharer is reached as the controller that
    // presented it.
    auto* sharer = dynamic_cast<sharekit::RSinaSharer*>(sina->presentingViewController());
    ASSERT_NE(sharer, nullptr);
    EXPECT_EQ(sharer->bodyTextView().text(), "茶馆 龙井");
}

TEST_F(ProductSharingTest, APictureOfTheProductIsThePreviewAddress) {
    serve(kShareLink, R"({"shareLink": "http://s/1"})");
    const auto detail = openDetail({{"id", "2001"},
                                    {"productName", "龙井"},
                                    {"productImageVOList", {{{"imageURL", "http://pics/l.png"}}}}});
    // With a product picture the request carries the address and leaves the picture data empty;
    // the icon is not sent beside it.
    choose(*detail, 2);
    ASSERT_EQ(platform::QQApi::shared().sentRequests().size(), 1U);
    EXPECT_EQ(platform::QQApi::shared().sentRequests()[0].previewImageUrl, "http://pics/l.png");
    EXPECT_TRUE(platform::QQApi::shared().sentRequests()[0].previewImageData.empty());
}

// Copying and text messages wait for the link, and the sheet serves again after each use.
TEST_F(ProductSharingTest, CopyAndTextMessagesAreOfferedOnceTheLinkIsThere) {
    server_->answerWithStatus("/Vornia/" + std::string(kShareLink), 500);
    const auto detail = openDetail();
    tap(detail->shareSheetButton());
    EXPECT_EQ(detail->shareSheet().superview(), window_.get());
    EXPECT_TRUE(detail->shareSheet().channelButton(5).isHidden());
    EXPECT_TRUE(detail->shareSheet().channelButton(6).isHidden());
    tap(detail->shareSheet().cancelButton());
    EXPECT_EQ(detail->shareSheet().superview(), nullptr);
    // Called directly since the button is hidden; the method itself must also refuse to copy while
    // there is no link.
    detail->shareCopy();
    EXPECT_TRUE(platform::Pasteboard::general().copies().empty());

    serve(kShareLink, R"({"shareLink": "http://s/2"})");
    // Asks again on the same screen, so a link that failed at first can still arrive without
    // reopening the detail.
    detail->getShareLink();
    settle();
    choose(*detail, 6);
    EXPECT_EQ(platform::Pasteboard::general().string(), "http://s/2");
    EXPECT_EQ(detail->shareSheet().superview(), nullptr);
    // Copying the same link twice must be recorded twice, which shows that the sheet still works
    // after it was taken off the window.
    choose(*detail, 6);
    EXPECT_EQ(platform::Pasteboard::general().copies().size(), 2U);

    // The channel can be chosen because the link is there, yet no composer opens when the device
    // cannot send text.
    platform::TextMessages::shared().setCanSendText(false);
    choose(*detail, 5);
    EXPECT_EQ(presented(), nullptr);
}

TEST_F(ProductSharingTest, TheShareMenuTextKeepsAShortProductAndCutsALongOne) {
    serve(kShareLink, R"({"shareLink": "http://s/1"})");
    // Markup is removed from both the name and the remark, and the two are joined with one space
    // before the closing phrase.
    const auto brief =
        openDetail({{"id", "2001"}, {"productName", "<b>龙井</b>"}, {"remark", "<p>清香</p>"}});
    EXPECT_EQ(brief->shareMenuText(), "龙井 清香,下载\"茶馆\"!");

    // 300 letters do not fit. The cut falls in the product part and is marked with dots, so the
    // closing phrase survives and the whole stays within the limit in display units.
    const std::string remark(300, 'a');
    const auto lengthy = openDetail({{"id", "2001"}, {"productName", "龙井"}, {"remark", remark}});
    const std::string text = lengthy->shareMenuText();
    EXPECT_NE(text.find("......,下载\"茶馆\"!"), std::string::npos);
    EXPECT_LE(screens::displayUnits(text), screens::kShareTextLimit);

    serve(kDetail, "{}");
    const auto none = openDetail({});
    // With no product data there is nothing to share, so the button must present nothing.
    none->shareButtonAction();
    EXPECT_EQ(presented(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
