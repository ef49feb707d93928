/*
 * Tests the share module from the text it sends up to its screens: a table checks how a text is
 * cut, then fixtures run the share page against served replies, type into the editor, scan
 * pictures of codes and lay out the project's own codes. Buttons are pressed by sending them
 * control events, and delays pass by moving the clock, so a result is read after advance() and
 * settle() have run. The pasteboard and the camera permission are shared objects, which is why the
 * fixtures that use them reset them before and after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "Classes/Modules/Share/Home_PageQRCodeViewController.h"
#include "Classes/Modules/Share/QRCodeScanPage.h"
#include "Classes/Modules/Share/ShareContent.h"
#include "Classes/Modules/Share/ShareLayout1Level2ViewController.h"
#include "Classes/Modules/Share/ShareLayout1ViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Library/RShareKit/RShareAction.h"
#include "Platform/Device/CameraAccess.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Sdk/BarcodeReaderController.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/HandOffAnnouncement.h"
#include "Platform/UI/ProgressHud.h"
#include "tests/Modules/ServedScreenTest.h"
#include "tests/Modules/Share/ShareKitTest.h"
#include "tests/Support/RepeatedText.h"

namespace vorn::testing {
namespace {

TEST(ShareContentTest, TextsAreCutToTheirLimitAndTheLinkKeepsItsRoom) {
    const std::string link = "http://tea.example.com/app/ios";
    struct Case {
        std::string text;
        std::string link;
        int position;
        bool picture;
        std::string content;
    };
    // A Chinese character counts as one unit and an ASCII character as half, so the six dots take
    // 3. With a picture the limit is 110: 107 + 3. Without one it is 140: 273 letters and the dots
    // make 139.5, and at position 3 the link's 15 units leave 140 - 15 - 3 = 122 characters. The
    // link itself is not cut: 300 letters are 150 units, so the text shrinks to the dots alone and
    // the result runs over the limit. An empty text brings no dots.
    const Case cases[] = {
        {repeated("茶", 200), "", 0, true, repeated("茶", 107) + "......"},
        {std::string(300, 'a'), "", 1, false, std::string(273, 'a') + "......"},
        {"新茶到了", link, 0, false, "新茶到了"},
        {"新茶到了", link, 3, false, "新茶到了" + link},
        {repeated("茶", 140), link, 3, false, repeated("茶", 140 - 15 - 3) + "......" + link},
        {"新茶", std::string(300, 'x'), 3, false, "......" + std::string(300, 'x')},
        {"", link, 3, false, link},
        {"", "", 2, false, ""},
    };
    for (const Case& c : cases) {
        // The cut is in bytes. A Chinese character here takes three in UTF-8, so 12 bytes hold
        // four whole ones and the trace does not end in half a character.
        SCOPED_TRACE(c.text.substr(0, 12) + " at " + std::to_string(c.position));
        EXPECT_EQ(shareContent(c.text, c.link, c.position, c.picture), c.content);
    }
    // Ties the 15 in the table to the link used there: its 30 ASCII characters make 15 units. With
    // another link the expected text of that row would have to change.
    ASSERT_EQ(displayUnits(link), 15);
}

// Runs the share page against the test server with four services. A service's place in the list
// decides its button, tag 100 plus the index, and also whether the link goes along.
class SharePageTest : public ServedScreenTest {
  protected:
    void SetUp() override {
        ServedScreenTest::SetUp();
        // The copy service stands in the list twice, at index 1 and at index 3. Its result can be
        // read back from the pasteboard, so one service shows both the plain text and the text
        // with the link.
        platform::writePropertyList(bundle_.file("sharer.plist"),
                                    {{"sharers",
                                      {{{"type", "RAlbumSharer"}, {"name", "相册"}},
                                       {{"type", "RCopySharer"}, {"name", "复制"}},
                                       {{"type", "RMessageSharer"}, {"name", "短信"}},
                                       {{"type", "RCopySharer"}, {"name", "复制链接"}}}}});
        platform::Pasteboard::general().reset();
        const auto bytes = platform::FileManager::defaultManager().readFile(
            sourcePath("examples/demo/server/pictures/tea1.png"));
        // If the demo picture can't be read, an empty body is served and the wait for shareImage()
        // in the test below is what fails.
        server_.serve("/share.png", bytes.value_or(""), "image/png");
    }
    void TearDown() override {
        platform::Pasteboard::general().reset();
        ServedScreenTest::TearDown();
    }

    std::shared_ptr<ShareLayout1ViewController> openPage() {
        // The tab id has to be set before view() is called, because the page's request carries it
        // as customizeTabId.
        auto page = showScreen<ShareLayout1ViewController>("ShareLayout1ViewController", [](auto& screen) {
            screen.setControllerInfo({{"Title", "分享"}, {"TabId", "1020"}});
        });
        page->view();
        waitForReplies();
        return page;
    }
    void tapButton(ShareLayout1ViewController& page, int tag) {
        // The share starts half a second after the tap, so the clock is moved that far before the
        // result is read.
        page.button(tag)->sendActions(platform::ControlEvent::TouchUpInside);
        advance(0.5);
        settle();
    }
};

TEST_F(SharePageTest, AsksForTheTabsShareContentKeepsItAndSharesThroughTheChosenService) {
    // The reply must be in place before the page opens, as opening it sends the request. The
    // picture's address points back at the test server, so loading it stays local.
    serveAction(ShareLayout1ViewController::kAction, Dictionary{{"shareText", "新茶到了"},
                                                                {"iosUrl", "http://d.example/ios"},
                                                                {"prieviewIosUrl", server_.url("/share.png")}}
                                                         .dump());
    auto page = openPage();
    // Stops the test here when the count is wrong, since the next check takes element 0 of the
    // requests.
    ASSERT_EQ(requestsOf(ShareLayout1ViewController::kAction), 1U);
    EXPECT_EQ(
        server_.requestsFor(pathOf(ShareLayout1ViewController::kAction))[0].queryValue("customizeTabId"),
        "1020");
    // The picture is a second request whose address comes out of the first reply, so it is waited
    // for apart from that reply, for up to 15 seconds.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return page->shareImage() != nullptr; },
                                                   platform::Duration(15.0)));
    EXPECT_FALSE(page->bottomView()->isHidden());
    EXPECT_EQ(page->shareLabel()->text(), "新茶到了");
    EXPECT_EQ(page->button(100)->currentTitle(), "相册");
    EXPECT_TRUE(page->button(104)->isHidden());  // no fifth service configured
    // The reply is kept under the action and the tab id together. This single row is what the
    // second page falls back on at the end of the test.
    const auto stored = VornCacheDao::sharedDao().load(ShareLayout1ViewController::kAction, "1020");
    ASSERT_EQ(stored.size(), 1U);

    // Index 1 shares the text alone although the reply has a link, the same rule as position 0 in
    // the table of shareContent.
    tapButton(*page, 101);
    EXPECT_EQ(platform::Pasteboard::general().string(), "新茶到了");
    tapButton(*page, 103);  // the linked position: the text and the link
    EXPECT_EQ(platform::Pasteboard::general().string(), "新茶到了http://d.example/ios");

    // Tag 105 is no service: it signs out of them all. The services stay registered, so the
    // message sharer can still be looked up afterwards.
    tapButton(*page, 105);
    EXPECT_EQ(page->progressHUD()->status(), "成功注销所有分享授权");
    EXPECT_NE(sharekit::RShareAction::defaultAction().sharer("RMessageSharer"), nullptr);

    // Unreachable later: the stored reply stands in.
    failAction(ShareLayout1ViewController::kAction);
    auto again = openPage();
    EXPECT_EQ(again->dataInfo().value("shareText", ""), "新茶到了");
    EXPECT_FALSE(again->noDataView()->isHidden() && again->dataInfo().empty());
}

TEST_F(SharePageTest, NoReplyOrNoPictureShowsTheNoDataPanelAndButtonsDoNothing) {
    failAction(ShareLayout1ViewController::kAction);
    auto page = openPage();
    // Either form of nothing will do, an empty object or null, as long as the panel is shown.
    EXPECT_TRUE(page->dataInfo().empty() || page->dataInfo().is_null());
    EXPECT_FALSE(page->noDataView()->isHidden());
    tapButton(*page, 101);
    // copies() was emptied in SetUp, so an empty list here proves that the tap copied nothing at
    // all, not even an empty text.
    EXPECT_TRUE(platform::Pasteboard::general().copies().empty());

    // A reply did arrive this time, but a picture address of one blank counts as no picture, and
    // that alone brings up the panel and hides the services.
    serveAction(ShareLayout1ViewController::kAction,
                Dictionary{{"shareText", "x"}, {"prieviewIosUrl", " "}}.dump());
    auto blank = openPage();
    EXPECT_FALSE(blank->noDataView()->isHidden());
    EXPECT_TRUE(blank->bottomView()->isHidden());
}

class ShareEditorTest : public ModuleScreenTest {};

TEST_F(ShareEditorTest, TypingStopsOverTheLimitButDeletingGoesOn) {
    auto editor = showScreen<ShareLayout1Level2ViewController>("ShareLayout1Level2ViewController");
    editor->view();
    EXPECT_EQ(editor->maxCount(), 140);
    EXPECT_EQ(editor->countLabel()->text(), "0/140");
    platform::TextView& text = *editor->contentView();
    // setText() puts 141 characters in at once, past the check made on typing. At 141 an insertion
    // is refused; deleting one leaves 140, and there an insertion is taken again, so the check
    // looks at the text as it stands before the new character. The label still reads 140/140 after
    // it.
    text.setText(repeated("茶", 141));
    EXPECT_FALSE(text.insertText("好"));
    EXPECT_TRUE(text.deleteBackward());
    EXPECT_TRUE(text.insertText("好"));
    EXPECT_EQ(editor->countLabel()->text(), "140/140");
}

// Opens scan pages on the navigation controller of the share kit and feeds them pictures through
// the reader's see(), in place of a camera. Whether a reader is open is judged from the window,
// not from the page.
class QRScanTest : public ShareKitTest {
  protected:
    void SetUp() override {
        ShareKitTest::SetUp();
        platform::CameraAccess::shared().reset();
        // The jump button opens web addresses, so both schemes have to count as openable for the
        // application.
        platform::Application::shared().setOpenableSchemes({"http", "https"});
    }
    void TearDown() override {
        platform::CameraAccess::shared().reset();
        ShareKitTest::TearDown();
    }

    // The page is made by its class name through the registry and then cast, so className must
    // name a Page or a class derived from it; any other name gives a null page.
    template <typename Page>
    std::shared_ptr<Page> openScanPage(const std::string& className) {
        auto page = std::dynamic_pointer_cast<Page>(context_->screenRegistry().create(className));
        navigation_->pushViewController(page, false);
        settle();
        return page;
    }
    static platform::ImagePtr code(const std::string& name) {
        return platform::Image::fromFile(sourcePath("examples/demo/app/qrcodes/" + name));
    }
    // Looks for the reader's view in the window's tree, so a reader that exists but has been
    // closed does not count. It does not tell whose reader it is.
    bool readerShown() const { return !platform::findViewsByKind(*window_, "BarcodeReaderView").empty(); }
    // The cast to a reference throws std::bad_cast if the tagged view is not a button, so a wrong
    // tag ends the test rather than passing unnoticed.
    static void tapTag(QRCodeScanPage& page, int tag) {
        dynamic_cast<platform::Button&>(*page.view()->viewWithTag(tag))
            .sendActions(platform::ControlEvent::TouchUpInside);
    }
};

TEST_F(QRScanTest, ALinkCodeOpensAsAWebAddressAndATextCodeIsCopied) {
    auto page = openScanPage<QDScan_QRCodeLayout1ViewController>("QDScan_QRCodeLayout1ViewController");
    // The reader is announced as it opens, laid over the window with its cancel bar, as a picker is.
    std::vector<bool> announced;
    // Declared after page and announced, which its callback uses by reference, so it is destroyed
    // before them.
    platform::NotificationObservations heard;
    heard.observe(platform::kHandOffScreenShownNotification, [&](const platform::Notification& shown) {
        platform::ViewController* const* screen = shown.objectAs<platform::ViewController*>();
        // The state is recorded while the notice is being delivered, one entry for each notice.
        // Comparing with a single true afterwards shows that it came once and that the reader and
        // its cancel bar were already in the window by then.
        announced.push_back(screen && *screen == page->qrcodeScanner().get() && readerShown() &&
                            page->canelButton()->window() != nullptr);
    });
    tapTag(*page, QRCodeScanPage::kScanTag);
    EXPECT_EQ(announced, std::vector<bool>{true});
    ASSERT_TRUE(readerShown());
    EXPECT_FALSE(page->qrcodeScanner()->showsReaderControls());
    // see() returns how many codes it found. One is enough to close the reader and fill in the
    // result.
    EXPECT_EQ(page->qrcodeScanner()->see(*code("link.png")), 1U);
    EXPECT_FALSE(readerShown());
    EXPECT_EQ(page->contentLabel()->text(), "www.teacorner.example/menu");
    EXPECT_FALSE(page->jumpButton()->isHidden());
    EXPECT_TRUE(page->copyButton()->isHidden());
    tapTag(*page, QRCodeScanPage::kJumpTag);
    EXPECT_EQ(platform::Application::shared().openedURLs().back(), "http://www.teacorner.example/menu");

    // The same reader serves the next scan; a secure link opens as it stands.
    const auto reader = page->qrcodeScanner();
    tapTag(*page, QRCodeScanPage::kScanTag);
    EXPECT_EQ(page->qrcodeScanner(), reader);
    page->qrcodeScanner()->see(*code("secure-link.png"));
    EXPECT_FALSE(page->jumpButton()->isHidden());
    tapTag(*page, QRCodeScanPage::kJumpTag);
    EXPECT_EQ(platform::Application::shared().openedURLs().back(), "https://teacorner.example/app");

    tapTag(*page, QRCodeScanPage::kScanTag);
    page->qrcodeScanner()->see(*code("text.png"));
    // Text that is no address swaps the buttons: the jump button hides and the copy button shows.
    EXPECT_EQ(page->contentLabel()->text(), "西湖龙井 明前特级 每周三到货");
    EXPECT_TRUE(page->jumpButton()->isHidden());
    EXPECT_FALSE(page->copyButton()->isHidden());
    tapTag(*page, QRCodeScanPage::kCopyTag);
    EXPECT_EQ(platform::Pasteboard::general().string(), "西湖龙井 明前特级 每周三到货");
    EXPECT_EQ(page->statusView()->msgLabel().text(), "已经复制到粘贴板");
    EXPECT_NE(page->statusView()->superview(), nullptr);
    // The notice stands for one second and then fades for kFadeSeconds. It leaves its superview
    // after both, so a shorter wait would still find it there.
    advance(1.0 + VornStatusView::kFadeSeconds);
    settle();
    EXPECT_EQ(page->statusView()->superview(), nullptr);

    // A picture without a code leaves the reader looking; the cancel bar closes it.
    tapTag(*page, QRCodeScanPage::kScanTag);
    EXPECT_EQ(page->qrcodeScanner()->see(*smallPicture()), 0U);
    EXPECT_TRUE(readerShown());
    page->canelButton()->sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_FALSE(readerShown());
}

// Codes written as UTF-8 without a mark of their character set, as most generators write them: Chinese
// words read as written, not as the Japanese characters their bytes also spell; ASCII and a web address
// as they stand; a code whose bytes are not UTF-8 (Latin-1 "Café") as zbar reads it.
TEST_F(QRScanTest, CodesReadAsTheWordsTheyHold) {
    // One picture holds all 21 codes of the list below.
    const auto picture = platform::Image::fromFile(sourcePath("tests/Modules/Share/qr-words.png"));
    ASSERT_NE(picture, nullptr);
    // The order in which codes are found does not matter, but a code read twice or missed does. A
    // multiset compares just that; a plain set would hide a double reading.
    std::multiset<std::string> read;
    for (const platform::DecodedSymbol& symbol : platform::decodeSymbols(*picture)) {
        EXPECT_EQ(symbol.type, "QR-Code");
        read.insert(symbol.data);
    }
    const std::multiset<std::string> written = {"茶",
                                                "绿茶",
                                                "红茶",
                                                "普洱",
                                                "优惠券",
                                                "会员卡",
                                                "价格",
                                                "营业时间",
                                                "限时特价",
                                                "乌龙茶",
                                                "白茶",
                                                "龙井",
                                                "欢迎光临",
                                                "新品上市",
                                                "会员积分",
                                                "免费送货",
                                                "门店地址",
                                                "扫码有礼",
                                                "Vornia tea house 42",
                                                "http://shop.example.com/item?id=42&lang=zh",
                                                "Café"};
    EXPECT_EQ(read, written);

    // The same reading once more, now through a page and its reader rather than by calling
    // decodeSymbols() directly.
    auto page = openScanPage<QDScan_QRCodeLayout1ViewController>("QDScan_QRCodeLayout1ViewController");
    tapTag(*page, QRCodeScanPage::kScanTag);
    EXPECT_EQ(page->qrcodeScanner()->see(*code("coupon.png")), 1U);
    EXPECT_EQ(page->contentLabel()->text(), "绿茶优惠券 会员价格九折");
}

TEST_F(QRScanTest, OnlyScansAfterTheFirstAskForTheCamera) {
    // The permission is refused from the start, so the two scans differ in nothing but whether a
    // reader was opened before.
    platform::CameraAccess::shared().setAuthorizationStatus(platform::CameraAuthorization::Denied);
    auto page = openScanPage<QuonQRCode_ScanLayout1ViewController>("QuonQRCode_ScanLayout1ViewController");
    tapTag(*page, QRCodeScanPage::kScanTag);
    EXPECT_TRUE(readerShown());  // the first reader ever: the system asks by itself
    EXPECT_EQ(visibleAlert(), nullptr);
    // The count is kept in the user defaults, not in the page, and this 1 is what makes the next
    // scan look at the permission.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKey(QRCodeScanPage::kScannerOpenedKey),
              1);
    // Closes the first reader, so that none being shown after the next tap means the scan was
    // refused.
    page->dismissQRCodeScanner();

    tapTag(*page, QRCodeScanPage::kScanTag);
    EXPECT_FALSE(readerShown());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "提示");
}

TEST_F(QRScanTest, TheModulePageClosesItsReaderForTheMessageCentreAndTheOtherDoesNot) {
    auto module = openScanPage<QDScan_QRCodeLayout1ViewController>("QDScan_QRCodeLayout1ViewController");
    tapTag(*module, QRCodeScanPage::kScanTag);
    // Both pages get the same notice while their reader is open, first this one and then the
    // other, so the different outcome lies in the page class.
    platform::NotificationCenter::defaultCenter().post("NOTIFICATION_HIDE_QRCODE");
    EXPECT_FALSE(readerShown());

    auto other = openScanPage<QuonQRCode_ScanLayout1ViewController>("QuonQRCode_ScanLayout1ViewController");
    tapTag(*other, QRCodeScanPage::kScanTag);
    // Each page has a reader of its own, so the one still shown below is not the module page's.
    EXPECT_NE(other->qrcodeScanner(), module->qrcodeScanner());
    platform::NotificationCenter::defaultCenter().post("NOTIFICATION_HIDE_QRCODE");
    EXPECT_TRUE(readerShown());
}

class ProjectQRCodeTest : public ModuleScreenTest {
  protected:
    // The distance from the top at which the first visible frame stands, whichever of the three it
    // is.
    static constexpr double kFirstFrameTop = 12;
};

TEST_F(ProjectQRCodeTest, OfferedCodesStandOneUnderTheOtherFromTheTop) {
    struct Case {
        int html;
        int website;
        int wechat;
        double contentHeight;
        std::vector<int> shownTopDown;  // frame tags from the top
    };
    // Each visible frame adds 224 to the content height: one gives 224, two 448 and three 672. A
    // hidden frame leaves no gap, so with the first code off, 101 moves up to the top. With all
    // three off the height is 0, yet the frames stay visible.
    const Case cases[] = {
        {1, 0, 0, 224, {100}},         {0, 1, 1, 448, {101, 102}}, {0, 0, 1, 224, {102}},
        {0, 1, 0, 224, {101}},         {1, 0, 1, 448, {100, 102}}, {1, 1, 1, 672, {100, 101, 102}},
        {0, 0, 0, 0, {100, 101, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.html) + std::to_string(c.website) + std::to_string(c.wechat));
        auto page =
            showScreen<Home_PageQRCodeViewController>("Home_PageQRCodeViewController", [&](auto& screen) {
                // The website flag goes in as text and the other two as numbers, so both forms
                // have to be understood, "0" as off included.
                screen.setLinkInfo({{"htmlLinkShow", c.html},
                                    {"websiteLinkShow", std::to_string(c.website)},
                                    {"wechatLinkShow", c.wechat},
                                    {"htmlQRcode", ""}});
            });
        page->view();
        EXPECT_EQ(page->contentScrollView()->contentSize().height, c.contentHeight);
        std::vector<std::pair<double, int>> shown;
        for (int tag = 100; tag <= 102; ++tag) {
            const platform::View* frame = page->getView(tag);
            if (!frame->isHidden()) {
                shown.emplace_back(frame->frame().y(), tag);
            }
        }
        // Pairs sort by their first part, so this puts the frames in order of their top edge and
        // the tags come along.
        std::sort(shown.begin(), shown.end());
        std::vector<int> order;
        for (const auto& [y, tag] : shown) {
            order.push_back(tag);
        }
        EXPECT_EQ(order, c.shownTopDown);
        // Guards front() in the next check, which is undefined on an empty vector.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().first, kFirstFrameTop);
    }
}

}  // namespace
}  // namespace vorn::testing
