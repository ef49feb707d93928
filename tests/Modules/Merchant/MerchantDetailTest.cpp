/*
 * Tests the merchant's detail page and its picture gallery against a served branch, its owner and
 * its products. The page is given an id or a tab id before its view is asked for; the branch reply
 * then supplies the owner's id for the next request, and products are fetched once their section
 * is chosen. Replies are stored under a tab id followed by a record id, which is what an offline
 * page falls back on. Further tests cover favourites, links, numbers to dial and the shared text.
 * Session, store and bundle are shared by the screens of a test, so the order in which they are
 * set matters.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1DetailViewController.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1GalleryViewController.h"
#include "Classes/Screens/VornLoadMoreCell.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/GraphicsContext.h"
#include "tests/Modules/Merchant/MerchantTest.h"

namespace vorn::testing {
namespace {

using merchant::QuonAbout_MerchantLayout1DetailViewController;
using Detail = QuonAbout_MerchantLayout1DetailViewController;

// These names serve both as the paths the test server answers and as the first part of the key
// under which a reply is stored.
constexpr const char* kBranch = "tabs_getSingleBranchInfo.action";
constexpr const char* kMember = "tabs_getMember.action";
constexpr const char* kProducts = "tabs_getWJProductListByCategory.action";

// The form screen, keeping the shop name it is handed.
class FormScreen : public VornBaseViewController, public ShopNameReceiver {
  public:
    // The page hands the name over through the ShopNameReceiver interface, so a plain screen that
    // implements it can take the form's place here.
    void setShopName(const std::string& name) override { shopName_ = name; }
    std::string shopName_;
};

// Fixture for the detail page. Its helpers open the page in a fixed tab and build the branch and
// product replies, so that the tests can state their expectations as plain ids and keys.
class MerchantDetailTest : public MerchantTest {
  protected:
    void SetUp() override {
        MerchantTest::SetUp();
        // The web, call and message buttons open links with these schemes, so they are declared
        // openable before a page is built. The base set-up comes first.
        platform::Application::shared().setOpenableSchemes({"http", "https", "tel", "sms"});
    }

    // Opens the page and waits for its requests. The data and the tab information are set before
    // view(), since loading starts from them. TabId 1007 is the prefix of the storage keys checked
    // later: with id 401 it makes "1007401".
    std::shared_ptr<Detail> openDetail(const Dictionary& handed = {{"id", "401"}}) {
        auto detail =
            showScreen<Detail>("QuonAbout_MerchantLayout1DetailViewController", [&](Detail& screen) {
                screen.setDataInfo(handed);
                screen.setControllerInfo({{"TabId", "1007"}, {"Title", "门店"}});
            });
        detail->view();
        settle();
        return detail;
    }
    // A branch reply with deliberate gaps: empty and absent pictures, a longitude that is the word
    // "null", a phone number with blanks and a link without a scheme. The extra text goes in just
    // before the closing brace, so it has to begin with a comma.
    static std::string branch(const std::string& extra = "") {
        return R"({"id": "401", "branchName": "茶语小馆", "tel": "0571-8800", "phone": "138 0000 1001",
                   "address": "湖滨路", "memberId": "6001", "webUrl": "www.example.com/a b",
                   "latitude": "30.25", "longitude": "null", "shortDescription": "<p>西湖边</p>",
                   "pic1": "http://x/1.png", "pic2": "", "pic3": "http://x/3.png", "pic5": "",
                   "pic8": "http://x/8.png")" +
               extra + "}";
    }
    static std::string productPage(const std::string& records, int current, int count) {
        return branchPage(records, current, count);
    }
    std::vector<std::string> opened() const { return platform::Application::shared().openedURLs(); }
    // The name of the picture beside the favourite button, with both pictures in the bundle.
    static std::string storePicture(const Detail& detail) {
        // The image may be missing, for instance when the bundle has no such picture, so that gets
        // a name of its own instead of a null access.
        const platform::ImagePtr picture = detail.storeImageView().image();
        return picture ? picture->name() : std::string("(none)");
    }
    void bundleFavouritePictures() {
        // One small drawing is written under both names. The tests tell the pictures apart by
        // name, so their content does not matter, but the files must exist before the page loads
        // them.
        platform::GraphicsContext context({24, 24}, true, 1);
        for (const char* name : {"store_button.png", "unStore_button.png"}) {
            bundle_.write(name, context.makeImage()->pngData());
        }
    }
};

TEST_F(MerchantDetailTest, TheBranchItsOwnerAndItsProductsAreAskedAndKept) {
    serve(kBranch, branch());
    serve(kMember, R"({"id": "6001"})");
    const auto detail = openDetail();
    EXPECT_EQ(lastParameters(kBranch), (std::map<std::string, std::string>{{"tabContentId", "401"}}));
    // This id comes out of the branch reply, so the owner can only be asked for once that reply
    // has arrived.
    EXPECT_EQ(lastParameters(kMember), (std::map<std::string, std::string>{{"memberId", "6001"}}));
    EXPECT_EQ(detail->merchantLabel().text(), "茶语小馆");
    EXPECT_EQ(detail->phoneLabel().text(), "电话 : 0571-8800");
    EXPECT_FALSE(detail->tagView().isHidden());
    // Both keys start with the page's tab, 1007: the branch adds its id 401 and the owner adds the
    // member id 6001.
    EXPECT_NE(storedJson(kBranch, "1007401"), "");
    EXPECT_NE(storedJson(kMember, "10076001"), "");
    // Of the pictures in the reply, pic2 and pic5 are empty and others are absent. They are
    // skipped without leaving holes, so 1, 3 and 8 become three neighbouring entries in that
    // order.
    EXPECT_EQ(detail->galleryList(), (Dictionary{{{"pictureURL", "http://x/1.png"}},
                                                 {{"pictureURL", "http://x/3.png"}},
                                                 {{"pictureURL", "http://x/8.png"}}}));
    EXPECT_TRUE(requestsFor(kProducts).empty());  // not until the section is chosen

    // The page is number 1 and the count is 12, which tells the list that there is more to fetch
    // than these two products.
    serve(
        kProducts,
        productPage(R"([{"id": "1", "productName": "龙井"}, {"id": "2", "productName": "碧螺春"}])", 1, 12));
    detail->middleButtonAction(Detail::kProducts);
    settle();
    // Products are asked for under tab 1002 and not under the page's own 1007, so their storage
    // key further down is "1002401".
    EXPECT_EQ(lastParameters(kProducts),
              (std::map<std::string, std::string>{
                  {"customizeTabId", "1002"}, {"current", "1"}, {"branchInfoId", "401"}}));
    ASSERT_EQ(detail->numberOfRows(detail->productTableView(), 0), 3);  // two products and "more"
    const auto more = detail->cellForRow(detail->productTableView(), {0, 2});
    ASSERT_NE(dynamic_cast<VornLoadMoreCell*>(more.get()), nullptr);
    EXPECT_EQ(more->kind(), "VornLoadMoreCell");
    EXPECT_EQ(detail->heightForRow(detail->productTableView(), {0, 2}), VornLoadMoreCell::kHeight);
    EXPECT_NE(storedJson(kProducts, "1002401"), "");

    // The last row asks once while a page loads; the page merges by id.
    serve(kProducts,
          productPage(R"([{"id": "2", "productName": "碧螺春 新"}, {"id": "3", "productName": "白茶"}])", 2,
                      12));
    detail->didSelectRow(detail->productTableView(), {0, 2});
    detail->didSelectRow(detail->productTableView(), {0, 2});
    settle();
    // One request for the first page and one for the second: the repeated tap on the last row
    // added none.
    EXPECT_EQ(requestsFor(kProducts).size(), 2U);
    // Two products plus two, less the one they share, makes three. The newer record with id 2
    // replaces the older one at its place, index 1, and does not move to the end.
    EXPECT_EQ(detail->dataSource().size(), 3U);
    EXPECT_EQ(platform::stringForKey(detail->dataSource().at(1), "productName"), "碧螺春 新");
    EXPECT_EQ(detail->numberOfRows(detail->productTableView(), 0), 3);  // the last page: no "more"
}

TEST_F(MerchantDetailTest, OfflineTheStoredBranchShowsAndAnUnknownOneEndsThePage) {
    serve(kBranch, branch());
    serve(kMember, "{}");
    // Opened once while the server answers, just to get the branch into the store that the rest of
    // the test relies on.
    openDetail();
    // A reply that is nothing keeps the stored branch.
    server_->serve("/Vornia/" + std::string(kBranch), "");
    const auto afterNothing = openDetail();
    EXPECT_EQ(afterNothing->merchantLabel().text(), "茶语小馆");
    // The empty reply must not overwrite the stored branch, or the offline opening below would
    // find nothing.
    EXPECT_NE(storedJson(kBranch, "1007401"), "");

    goOffline();
    const auto stored = openDetail();
    EXPECT_EQ(stored->merchantLabel().text(), "茶语小馆");
    EXPECT_FALSE(stored->containerScrollView().isHidden());

    // Never stored: the no-network panel, then the alert saying so, whose button takes the page away.
    registerScreen<VornBaseViewController>("StandInList");
    // A screen beneath the detail page gives it somewhere to go back to when the alert is
    // answered.
    showScreen<VornBaseViewController>("StandInList");
    auto unknown = std::dynamic_pointer_cast<Detail>(
        screens::createScreen("QuonAbout_MerchantLayout1DetailViewController"));
    // The page is pushed by hand on top of that list, so its id has to be set here before its view
    // loads. Nothing was ever stored for 999.
    unknown->setDataInfo({{"id", "999"}});
    navigation_->pushViewController(unknown, false);
    unknown->view();
    settle();
    EXPECT_EQ(unknown->noDataView()->label()->text(), "当前网络不可用");
    EXPECT_FALSE(unknown->noDataView()->isHidden());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "当前网络不可用");  // not that the merchant has no shop
    // Answering the alert is what takes the page away, so the top screen is checked after this and
    // not before.
    visibleAlert()->dismissWithClickedButtonIndex(0);
    settle();
    EXPECT_NE(topScreen(), unknown.get());
}

TEST_F(MerchantDetailTest, WithoutAnIdTheTabIdIsAskedAndAnEmptyReplyEndsThePage) {
    serve(kBranch, "{}");
    auto detail = showScreen<Detail>("QuonAbout_MerchantLayout1DetailViewController", [](Detail& screen) {
        // The data handed over has a name but no id, so the branch tab id 77 is used in the
        // request in its place.
        screen.setDataInfo({{"branchName", "无编号"}});
        screen.setBranchTabId("77");
    });
    detail->view();
    settle();
    EXPECT_EQ(lastParameters(kBranch).at("tabContentId"), "77");
    ASSERT_NE(visibleAlert(), nullptr);
    // The server did answer, with an empty record. That is told as a merchant without a shop, in
    // contrast to the network message of an offline page.
    EXPECT_EQ(visibleAlert()->message(), "该商家未创建商铺");
    EXPECT_TRUE(detail->bottomView().isHidden());
}

TEST_F(MerchantDetailTest, TheFavouriteIsKindOneBehindTheLogin) {
    bundleFavouritePictures();
    serve(kBranch, branch());
    serve(kMember, "{}");
    const auto detail = openDetail();
    EXPECT_EQ(storePicture(*detail), "unStore_button.png");
    // Without a login the tap brings up the member screen and stores nothing. Dismissing it
    // without logging in leaves the picture as it was.
    detail->bottomButtonAction(Detail::kStoreButton);
    EXPECT_EQ(presentedLogin(), "MemberLayout1ViewController");
    window_->rootViewController()->dismissViewController(false);
    EXPECT_EQ(storePicture(*detail), "unStore_button.png");

    // The page that is already open must notice the login at the next tap; it is not opened again
    // in between.
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    detail->bottomButtonAction(Detail::kStoreButton);
    EXPECT_TRUE(detail->isStore());
    EXPECT_EQ(detail->progressHUD()->status(), "收藏成功");
    EXPECT_EQ(storePicture(*detail), "store_button.png");
    // The status text and the picture could be right without anything having been stored, so the
    // table itself is asked, under the merchant kind.
    EXPECT_TRUE(VornStoreDao::sharedDao()
                    .isExistStoreInfo(*detail->merchantInfomation(), VornStoreDao::kMerchant)
                    .value());
    // The same button takes the favourite back when the branch is already stored.
    detail->bottomButtonAction(Detail::kStoreButton);
    EXPECT_EQ(detail->progressHUD()->status(), "取消成功");
    EXPECT_FALSE(detail->isStore());
    EXPECT_EQ(storePicture(*detail), "unStore_button.png");
}

// A favourite the table could not take leaves the picture as it was, and says it failed.
TEST_F(MerchantDetailTest, AFavouriteThatIsNotStoredKeepsItsPicture) {
    bundleFavouritePictures();
    serve(kBranch, branch());
    serve(kMember, "{}");
    const auto detail = openDetail();
    VornSessionCenter::defaultCenter().setLogin("demo", "m7", true);
    // The database goes only after the page is open and the login made, so that the failure falls
    // on storing the favourite and not on loading the branch.
    loseTheDatabase();
    detail->bottomButtonAction(Detail::kStoreButton);
    EXPECT_EQ(detail->progressHUD()->status(), "收藏失败");
    EXPECT_FALSE(detail->isStore());
    EXPECT_EQ(storePicture(*detail), "unStore_button.png");
}

TEST_F(MerchantDetailTest, LinksNumbersAndTheFormAreCheckedBeforeTheyOpen) {
    registerScreen<FormScreen>("Flexi_FormLayout1ViewController");
    serve(kBranch, branch(R"(, "androidUrl": " ")"));
    serve(kMember, "{}");
    const auto detail = openDetail();
    detail->topButtonAction(Detail::kWebButton);
    detail->topButtonAction(Detail::kAndroidButton);  // a blank link: disabled, and nothing opens
    detail->topButtonAction(Detail::kCallButton);
    detail->bottomButtonAction(Detail::kMessageButton);
    // Four taps open three links. The web address gains its scheme and its blank becomes %20;
    // "0571-8800" and "138 0000 1001" lose their hyphen and blanks before dialling.
    EXPECT_EQ(opened(), (std::vector<std::string>{"http://www.example.com/a%20b", "tel://05718800",
                                                  "sms://13800001001"}));
    // The reply has no link for this button at all, while the one for the other is a single blank.
    // Both are disabled.
    EXPECT_FALSE(detail->button(Detail::kIosButton).isEnabled());
    EXPECT_FALSE(detail->button(Detail::kAndroidButton).isEnabled());
    // "null" longitude with a latitude: the button is there, the route needs both to be known.
    EXPECT_TRUE(detail->button(Detail::kRouteButton).isEnabled());

    detail->bottomButtonAction(Detail::kFormButton);
    const auto* form = dynamic_cast<FormScreen*>(topScreen());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->shopName_, "茶语小馆");
}

// Like the links, the call and the text message are offered only with a number to dial: a tap on one
// without would answer and do nothing.
TEST_F(MerchantDetailTest, TheCallAndTheMessageAreOfferedOnlyWithANumberToDial) {
    serve(kMember, "{}");
    // The call depends on tel and the message on phone, and neither falls back on the other: in
    // the last case the call stays disabled although phone has a number. Null, blanks, "--" and
    // words give nothing to dial, while a number written without quotes in the JSON is accepted.
    const struct {
        std::string numbers;
        bool callable;
        bool writable;
    } cases[] = {{R"("tel": "0571-8800", "phone": "138 0000 1001")", true, true},
                 {R"("tel": "0571-8800")", true, false},
                 {R"("tel": "", "phone": "  ")", false, false},
                 {R"("tel": null, "phone": "--")", false, false},
                 {R"("tel": "总台", "phone": 13800001001)", false, true}};
    for (const auto& [numbers, callable, writable] : cases) {
        SCOPED_TRACE(numbers);
        serve(kBranch, R"({"id": "401", "branchName": "茶语小馆", )" + numbers + "}");
        // A new page for each case, since the buttons are set from the branch reply that the page
        // loads.
        const auto detail = openDetail();
        EXPECT_EQ(detail->button(Detail::kCallButton).isEnabled(), callable);
        EXPECT_EQ(detail->button(Detail::kMessageButton).isEnabled(), writable);
    }
}

TEST_F(MerchantDetailTest, TheShareTextIsCutToItsLimitWithTheInvitationBehind) {
    // The name in the invitation is the display name from this property list. It is written before
    // the bundle is put to use, so that it is there when it is read.
    platform::writePropertyList(bundle_.file("Info.plist"), {{"CFBundleDisplayName", "茶语"}});
    useBundle(bundle_.path());
    serve(kMember, "{}");
    serve(kBranch, R"({"id": "401", "branchName": "茶语小馆"})");
    const std::string tail = ",想了解更多内容，欢迎到各大应用市场搜索下载\"茶语\"!";
    // With no description the text is just the name and the invitation, with no dots, since
    // nothing was cut.
    EXPECT_EQ(openDetail()->shareText(), "茶语小馆" + tail);

    std::string intro;
    // Two hundred characters exceed the limit of 140 units even if each counted as one, so the
    // description is bound to be cut.
    for (int i = 0; i < 200; ++i) {
        intro += "茶";
    }
    serve(kBranch,
          R"({"id": "401", "branchName": "茶语小馆", "shortDescription": "<b>)" + intro + R"(</b>"})");
    const std::string text = openDetail()->shareText();
    // The cut falls on the description and not on the invitation, which follows whole after the
    // dots. The length is measured over the entire text, with up to three units of slack.
    EXPECT_TRUE(text.ends_with("......" + tail));
    EXPECT_LE(displayUnits(text), 140 + 3);
    // The bold tag around the description is gone, and one blank parts it from the name.
    EXPECT_TRUE(text.starts_with("茶语小馆 茶茶"));
}

TEST_F(MerchantDetailTest, TheGalleryCountsItsPicturesAndMovesWithinThem) {
    auto gallery = showScreen<merchant::QuonAbout_MerchantLayout1GalleryViewController>(
        "QuonAbout_MerchantLayout1GalleryViewController", [](auto& screen) {
            // The pictures are set before the view is asked for, because the title and the state
            // of the buttons are worked out from them.
            screen.setDataResource(Dictionary{{{"pictureURL", "a.png"}}, {{"pictureURL", "b.png"}}});
        });
    gallery->view();
    // Counting starts at one for the user, and the trailing blank belongs to the text.
    EXPECT_EQ(gallery->topTitleLabel().text(), "1/2 ");
    EXPECT_FALSE(gallery->previous().isEnabled());
    EXPECT_TRUE(gallery->next().isEnabled());
    EXPECT_TRUE(gallery->back().isHidden());  // the root of its stack
    gallery->nextButton();
    // One tap more than there are pictures to move to: from the second of two the gallery stays
    // put and does not wrap round to the first.
    gallery->nextButton();
    EXPECT_EQ(gallery->topTitleLabel().text(), "2/2 ");
    EXPECT_FALSE(gallery->next().isEnabled());

    // Without any pictures set, the gallery shows its no-data panel, hides the mask and disables
    // playing, so nothing can run over an empty list.
    auto empty = showScreen<merchant::QuonAbout_MerchantLayout1GalleryViewController>(
        "QuonAbout_MerchantLayout1GalleryViewController");
    empty->view();
    EXPECT_FALSE(empty->noDataView()->isHidden());
    EXPECT_TRUE(empty->maskView().isHidden());
    EXPECT_FALSE(empty->play().isEnabled());
}

}  // namespace
}  // namespace vorn::testing
