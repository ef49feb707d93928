/*
 * Runs the mall's favourites screen against real local tables. Each test of the screen stores
 * records through the shared store DAO, shows the screen, picks a kind with the type buttons 101
 * to 104, and then compares the screen's records, rows, panel and alerts with what was stored.
 * Records go in before the screen is shown, because its first kind is checked as soon as it opens.
 * The store and cart DAOs are shared objects, so a test can look behind the screen and confirm
 * what a tap or swipe really wrote. The last test needs no screen and fills a row directly.
 */
#include "Classes/Modules/Information/InformationArticleCell.h"
#include "Classes/Modules/Mall/MicroMallLayout1MemberStoreViewController.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1Cell.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1Cell.h"
#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/FavouritePages.h"
#include "Classes/Screens/ProductRecordTexts.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/HomePageDataListItem.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Mall/MallTest.h"
#include "tests/Support/FailingRead.h"
#include "tests/Support/RefusedWrites.h"

namespace vorn {
namespace {

using mall::MicroMallLayout1MemberStoreViewController;
using mall::MicroMallLayout1StoreCell;

// Takes the place of the product detail screen and keeps the id it is handed, so a test can tell
// which row was opened.
struct ProductDetail final : VornBaseViewController, ProductIdReceiver {
    void setProductId(const std::string& productId) override { shownProduct = productId; }
    std::string shownProduct;
};
// Unlike the product detail, an article's detail receives the whole stored record, so this one
// keeps the dictionary and not just an id.
struct ArticleDetail final : VornBaseViewController, DataInfoReceiver {
    void setDataInfo(const platform::Dictionary& record) override { shown = record; }
    platform::Dictionary shown;
};

// A product record whose values the row tests rely on: price "128" shows as "¥ 128.00", unit "3"
// as "元/件" and rating "z" as two stars. The first of the two colours is the one that goes into the
// cart, and the blank size must not count as a size.
platform::Dictionary product(const std::string& id, const std::string& name) {
    return {{"id", id},          {"productName", name}, {"price", "128"},
            {"unit", "3"},       {"currency", "1"},     {"rating", "z"},
            {"colors", "青,绿"}, {"sizes", " "},        {"productCode", "TC" + id}};
}

// Every test here runs as member 5001. The rows inserted with plain SQL further down name that
// same member, so a change of the login in the base fixture has to be made there too.
class FavouritesTest : public testing::MallTest {
  protected:
    void SetUp() override {
        // The base set-up opens the local tables and sets the project, so it comes before the
        // login.
        MallTest::SetUp();
        logIn();
    }
    std::shared_ptr<MicroMallLayout1MemberStoreViewController> showFavourites() {
        auto screen = showScreen<MicroMallLayout1MemberStoreViewController>(
            "MicroMallLayout1MemberStoreViewController");
        settle();
        return screen;
    }
    // Looks the row up afresh on each call, so a test does not hold on to a cell across a reload.
    // ASSERT_ macros cannot be used in a function that returns a value, so a missing row is
    // recorded as a failure and an empty static cell is returned in place of a null dereference.
    static MicroMallLayout1StoreCell& productRow(MicroMallLayout1MemberStoreViewController& screen, int row) {
        static MicroMallLayout1StoreCell none;
        auto cell = std::dynamic_pointer_cast<MicroMallLayout1StoreCell>(
            screen.storeTableView().cellForRow({0, row}));
        EXPECT_TRUE(cell);
        return cell ? *cell : none;
    }
    // Keeps the order of the screen's records, so comparing the result checks the sorting as well
    // as the contents.
    static std::vector<std::string> shownIds(const MicroMallLayout1MemberStoreViewController& screen) {
        std::vector<std::string> ids;
        for (const auto& record : screen.dataSource()) {
            ids.push_back(platform::stringForKey(record, "id"));
        }
        return ids;
    }
};

TEST_F(FavouritesTest, EachTypeListsItsOwnKindNewestFirstAndAnEmptyKindShowsThePanel) {
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    // Id "1" is used for an article, a merchant and a product at once: a favourite is identified
    // by its kind together with its id, and a list that mixed kinds would show up here.
    favourites.addStoreInfo({{"id", "1"}, {"title", "明前龙井开采"}}, VornStoreDao::kInformation);
    favourites.addStoreInfo({{"id", "2"}, {"title", "秋茶上市"}}, VornStoreDao::kInformation);
    favourites.addStoreInfo({{"id", "1"}, {"branchName", "龙井村店"}}, VornStoreDao::kMerchant);
    favourites.addStoreInfo(product("1", "龙井"), VornStoreDao::kProduct);
    favourites.addStoreInfo({{"id", "9"}, {"title", "求购白茶"}}, VornStoreDao::kForumTopic);
    const auto screen = showFavourites();

    // With no button pressed the screen opens on type 1, whose button is tag 101. The article
    // stored second, id 2, comes first.
    EXPECT_EQ(screen->currentShowType(), 1);
    EXPECT_TRUE(screen->typeButton(101).isSelected());
    EXPECT_EQ(shownIds(*screen), (std::vector<std::string>{"2", "1"}));
    screen->topButtonAction(102);
    EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"1"});
    EXPECT_FALSE(screen->typeButton(101).isSelected());
    EXPECT_TRUE(screen->typeButton(102).isSelected());
    screen->topButtonAction(103);
    EXPECT_EQ(platform::stringForKey(screen->dataSource()[0], "productName"), "龙井");
    screen->topButtonAction(104);  // a forum topic is listed by the forum, not here
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_FALSE(screen->hideView().isHidden());
}

// Products scrolled to their end, then the one article: the article's row shows at the top of the list.
TEST_F(FavouritesTest, AShorterKindShowsItsRowsWhenTheLongerOneWasScrolledToItsEnd) {
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    // Eight product rows are enough to overflow the list. The ASSERT_GT below confirms it, since
    // without a scrolled offset the rest of the test would prove nothing.
    for (int i = 1; i <= 8; ++i) {
        favourites.addStoreInfo(product(std::to_string(i), "龙井"), VornStoreDao::kProduct);
    }
    favourites.addStoreInfo({{"id", "1"}, {"title", "明前龙井开采"}}, VornStoreDao::kInformation);
    const auto screen = showFavourites();
    screen->topButtonAction(103);
    platform::TableView& list = screen->storeTableView();
    list.scrollToRow({0, 7}, platform::TableViewScrollPosition::Bottom, false);
    ASSERT_GT(list.contentOffset().y, 0);

    // If the offset of the eight-row list were kept, the single article row would lie above the
    // visible part and the list would look empty.
    screen->topButtonAction(101);
    EXPECT_EQ(list.contentOffset().y, 0);
    EXPECT_EQ(list.indexPathsForVisibleRows(), (std::vector<platform::IndexPath>{{0, 0}}));
    EXPECT_NE(list.cellForRow({0, 0}), nullptr);
}

TEST_F(FavouritesTest, DeletingAnArticleKeepsTheProductOfTheSameId) {
    VornStoreDao::sharedDao().addStoreInfo({{"id", "1"}, {"title", "明前龙井开采"}},
                                           VornStoreDao::kInformation);
    VornStoreDao::sharedDao().addStoreInfo(product("1", "龙井"), VornStoreDao::kProduct);
    // The row opens its detail by this registered name, so the name must match the one the screen
    // asks for.
    registerScreen<ArticleDetail>("QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController");
    const auto screen = showFavourites();

    // The detail gets the record as it was stored, and its title is set to the kind's name.
    screen->didSelectRow(screen->storeTableView(), {0, 0});
    settle();
    auto* article = dynamic_cast<ArticleDetail*>(topScreen());
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(platform::stringForKey(article->shown, "title"), "明前龙井开采");
    EXPECT_EQ(article->title(), "资讯");
    navigation_->popViewController(false);
    settle();

    // Article rows are deleted through the table's own editing. Product rows answer false to the
    // same question, as they carry their own sliding delete button.
    EXPECT_TRUE(screen->canEditRow(screen->storeTableView(), {0, 0}));
    screen->commitEditingStyle(screen->storeTableView(), platform::TableViewCellEditingStyle::Delete, {0, 0});
    // The only article is gone, so the panel appears, while the product with the same id "1" is
    // still counted. A delete by id alone would have removed both.
    EXPECT_FALSE(screen->hideView().isHidden());
    EXPECT_EQ(VornStoreDao::sharedDao().loadStoreListForType(VornStoreDao::kProduct).value().size(), 1U);
}

TEST_F(FavouritesTest, ProductRowShowsItsWordsAndStarsAndGoesIntoTheCartOnce) {
    VornStoreDao::sharedDao().addStoreInfo(product("2001", "龙井"), VornStoreDao::kProduct);
    registerScreen<VornBaseViewController>("MicroMallLayout1CartViewController");
    const auto screen = showFavourites();
    screen->topButtonAction(103);
    MicroMallLayout1StoreCell& row = productRow(*screen, 0);
    EXPECT_EQ(row.priceLabel().text(), "¥ 128.00");
    EXPECT_EQ(row.unitLabel().text(), "元/件");
    // The unit follows the price with a gap of 2 points, measured from the price label's right
    // edge, so the price label's width has to fit its text before the unit is placed.
    EXPECT_EQ(row.unitLabel().frame().x(),
              row.priceLabel().frame().x() + row.priceLabel().frame().width() + 2);
    EXPECT_FALSE(screen->canEditRow(screen->storeTableView(), {0, 0}));

    testing::MallTest::tap(row.addCartButton());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "成功添加到购物车");
    // Reads the cart table itself and not just the alert: one line, the first colour of "青,绿", and
    // an amount of 1.
    const auto lines = VornCartDao::sharedDao().loadAllItems().value();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines.front().color, "青");
    // Accepts a size that is absent as well as one that is empty. What must not be stored is the
    // blank " " of the record.
    EXPECT_FALSE(lines.front().size.has_value() && !lines.front().size->empty());
    EXPECT_EQ(lines.front().amount, 1);
    visibleAlert()->dismissWithClickedButtonIndex(0);

    // A second tap finds the product already in the cart: the message changes, and the count below
    // stays at one line with no second one added.
    testing::MallTest::tap(productRow(*screen, 0).addCartButton());
    EXPECT_EQ(visibleAlert()->message(), "购物车内已有该商品");
    visibleAlert()->dismissWithClickedButtonIndex(1);  // "去购物车"
    settle();
    EXPECT_EQ(VornCartDao::sharedDao().loadAllItems()->size(), 1U);
    EXPECT_TRUE(screens::isScreenOfClass(topScreen(), "MicroMallLayout1CartViewController"));
}

// With a database that takes no more writes nothing is put in the cart or forgotten, by the row's
// button or by a swipe: each is said, and the rows stay.
TEST_F(FavouritesTest, WritesNotTakenAreSaidToHaveFailedAndTheRowsStay) {
    VornStoreDao::sharedDao().addStoreInfo({{"id", "1"}, {"title", "明前龙井开采"}},
                                           VornStoreDao::kInformation);
    VornStoreDao::sharedDao().addStoreInfo(product("2001", "龙井"), VornStoreDao::kProduct);
    const auto screen = showFavourites();
    // The tables start refusing only after both favourites are stored and the screen is shown,
    // because the set-up above needs to write. Favourites and cart are both covered, since the
    // row's two buttons write to different tables.
    for (const std::string_view table : {VornStoreDao::kTable, VornCartDao::kTable}) {
        testing::refuseWritesTo(DB::databasePath(), std::string(table));
    }
    // Checks the message, answers the alert and then expects no other behind it, so a failure
    // reported twice is caught. An ASSERT_ that fails in here leaves only the lambda, not the
    // test.
    const auto toldOnce = [this](const char* message) {
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), message);
        visibleAlert()->dismissWithClickedButtonIndex(0);
        EXPECT_EQ(visibleAlert(), nullptr);
    };

    screen->commitEditingStyle(screen->storeTableView(), platform::TableViewCellEditingStyle::Delete, {0, 0});
    toldOnce("删除收藏失败");
    EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"1"});

    screen->topButtonAction(103);
    testing::MallTest::tap(productRow(*screen, 0).addCartButton());
    toldOnce("添加到购物车失败");
    // The swipe starts the slide that uncovers the delete button, and the clock is moved on by the
    // slide's full length so that it has ended before the button is tapped.
    platform::swipe(productRow(*screen, 0).moveView(), platform::SwipeDirection::Left);
    advance(mall::SlideDeleteRow::kSlideSeconds);
    testing::MallTest::tap(productRow(*screen, 0).deleteButton());
    toldOnce("删除收藏失败");
    EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"2001"});
    // The count spans the kinds: the article and the product are both still in the table, not just
    // on the screen.
    EXPECT_EQ(VornStoreDao::sharedDao().getStoreInfoCount(), 2);
}

// Favourites that cannot be read are never said to be none: once the alert is answered the panel over
// the empty list still says they cannot be read, until a kind is read again.
TEST_F(FavouritesTest, FavouritesThatCannotBeReadAreNeverSaidToBeNone) {
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    favourites.addStoreInfo({{"id", "1"}, {"title", "明前龙井开采"}}, VornStoreDao::kInformation);
    favourites.addStoreInfo({{"id", "2"}, {"title", "秋茶上市"}}, VornStoreDao::kInformation);
    const auto screen = showFavourites();
    {
        // The first page's read and its one more try, then those of the reading on near the end.
        const testing::FailingRead reads(1, 4);
        // The DAO is given a connection opened while the failing reads are in force. The block
        // then ends the failures, and the same connection serves the later reads, which succeed.
        auto database = std::make_shared<platform::Database>(DB::databasePath());
        ASSERT_TRUE(database->open());
        favourites.setDb(std::move(database));
        // Choosing the kind already shown reads it again, which is what makes the failing read
        // happen after a first good one.
        screen->topButtonAction(101);
    }
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), screens::kFavouritesUnreadableText);
    visibleAlert()->dismissWithClickedButtonIndex(0);
    settle();

    // The two articles read earlier are not left on show after the failed read: the list is
    // emptied and the panel gives the reason.
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_FALSE(screen->hideView().isHidden());
    EXPECT_EQ(screen->panelMessage().text(), screens::kFavouritesUnreadableText);

    screen->topButtonAction(102);  // read now, and holding none
    EXPECT_EQ(screen->panelMessage().text(), "暂无收藏");
    // The articles were in the table all along, so one good read brings both back and hides the
    // panel.
    screen->topButtonAction(101);
    EXPECT_EQ(shownIds(*screen), (std::vector<std::string>{"2", "1"}));
    EXPECT_TRUE(screen->hideView().isHidden());
}

// A favourite whose stored text holds bytes that are no UTF-8 (another program wrote it) is kept, as the
// detail counts it: the list shows it, each ill-formed sequence as U+FFFD, never "none".
TEST_F(FavouritesTest, AFavouriteStoredWithBytesThatAreNoUtf8IsListed) {
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    // Written with plain SQL so that the broken bytes reach the column unchanged. The member must
    // be the logged-in 5001, and storeType '0' is the kind that the check below finds as
    // kInformation. A hex escape in C++ swallows all hex digits that follow it, so take care when
    // putting a plain letter or digit straight after one.
    ASSERT_TRUE(favourites.db()->executeUpdate(
        "INSERT INTO tb_store_Data(json,storeInfoId,memberid,storeType) VALUES(?,'7','5001','0')",
        {std::string("{\"id\":\"7\",\"title\":\"\xe9\xbe\x99\xff\xfe\xe4\xba\x95\"}")}));
    ASSERT_TRUE(favourites.isExistStoreInfo({{"id", "7"}}, VornStoreDao::kInformation).value());

    const auto screen = showFavourites();

    ASSERT_EQ(shownIds(*screen), std::vector<std::string>{"7"});
    // The bytes \xff and \xfe are replaced one by one, giving two U+FFFD, and the characters on
    // either side survive.
    EXPECT_EQ(platform::stringForKey(screen->dataSource()[0], "title"), "龙\uFFFD\uFFFD井");
    EXPECT_TRUE(screen->hideView().isHidden());
}

TEST_F(FavouritesTest, RevealedDeleteBlocksTheRowsUntilATapClosesItThenDeleteRemovesTheProduct) {
    // Newest first puts 2002 in row 0 and 2001 in row 1, which the taps below depend on.
    VornStoreDao::sharedDao().addStoreInfo(product("2001", "龙井"), VornStoreDao::kProduct);
    VornStoreDao::sharedDao().addStoreInfo(product("2002", "碧螺春"), VornStoreDao::kProduct);
    registerScreen<ProductDetail>("QuonProductListLayout1DetailViewController");
    const auto screen = showFavourites();
    screen->topButtonAction(103);

    platform::swipe(productRow(*screen, 0).moveView(), platform::SwipeDirection::Left);
    advance(mall::SlideDeleteRow::kSlideSeconds);
    ASSERT_TRUE(screen->actionIndexPath().has_value());
    // While one row has its delete button uncovered, the buttons of the other rows are switched
    // off, so a stray tap cannot put a product in the cart.
    EXPECT_FALSE(productRow(*screen, 1).addCartButton().isUserInteractionEnabled());
    // The same button does two things. With a row slid open, the tap only closes it and the
    // favourites stay on top; the next tap, with nothing open, goes to the product.
    testing::MallTest::tap(productRow(*screen, 1).hideButton());
    EXPECT_FALSE(screen->actionIndexPath().has_value());
    EXPECT_EQ(topScreen(), screen.get());

    testing::MallTest::tap(productRow(*screen, 1).hideButton());
    settle();
    auto* detail = dynamic_cast<ProductDetail*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->shownProduct, "2001");  // newest first: the second row is the first favourite
    navigation_->popViewController(false);
    settle();

    // After coming back from the detail the row can be slid open again, and this time its own
    // delete button is used: 2002 goes and 2001 is left.
    platform::swipe(productRow(*screen, 0).moveView(), platform::SwipeDirection::Left);
    advance(mall::SlideDeleteRow::kSlideSeconds);
    testing::MallTest::tap(productRow(*screen, 0).deleteButton());
    EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"2001"});
}

// However many favourites a kind holds, it opens on a page of them (past the newest rows that hold no
// record), and reads on as the list is scrolled near the end of those read; a deletion deep in the list
// keeps the rows read around it, and choosing the kind again starts over with one page.
TEST_F(FavouritesTest, ALongKindIsReadAPageAtATimeAsTheListScrolls) {
    constexpr int kArticles = 60;
    // The page size comes from the screen's own constant, so the expectations below follow it when
    // it is changed.
    constexpr auto kPage = static_cast<std::size_t>(screens::FavouritePages::kReadAtOnce);
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    // One transaction around all the inserts spares a separate commit for each of them.
    ASSERT_TRUE(favourites.db()->executeUpdate("BEGIN"));
    for (int id = 1; id <= kArticles; ++id) {
        favourites.addStoreInfo({{"id", std::to_string(id)}, {"title", "资讯 " + std::to_string(id)}},
                                VornStoreDao::kInformation);
    }
    // These rows are newer than the articles and hold no record. Being two more than a page, they
    // fill the whole first page and the first two places of the second, so a screen that stopped
    // after one page would open empty.
    for (std::size_t row = 0; row < kPage + 2; ++row) {
        ASSERT_TRUE(favourites.db()->executeUpdate(
            "INSERT INTO tb_store_Data(json,storeInfoId,memberid,storeType) VALUES('{}','0','5001','0')"));
    }
    ASSERT_TRUE(favourites.db()->executeUpdate("COMMIT"));
    const auto screen = showFavourites();
    platform::TableView& list = screen->storeTableView();
    ASSERT_FALSE(screen->dataSource().empty());
    EXPECT_LT(screen->dataSource().size(), kPage);  // the second page, less its two empty rows
    EXPECT_EQ(shownIds(*screen).front(), std::to_string(kArticles));
    EXPECT_TRUE(screen->hideView().isHidden());

    // Each turn jumps to the greatest offset, worked out anew because the content grows with each
    // page read. The limit on the turns makes a screen that never reaches the end fail at the
    // assertion below and not loop for ever.
    for (int scrolls = 0; !screen->readToTheEnd() && scrolls < kArticles; ++scrolls) {
        list.setContentOffset({0, list.contentSize().height - list.bounds().height()});
        settle();
    }
    ASSERT_TRUE(screen->readToTheEnd());
    std::vector<std::string> newestFirst;
    for (int id = kArticles; id >= 1; --id) {
        newestFirst.push_back(std::to_string(id));
    }
    EXPECT_EQ(shownIds(*screen), newestFirst);
    EXPECT_EQ(list.numberOfRows(0), kArticles);
    // All sixty records are read by now, yet cells exist only for what fits in view: at most one
    // for each 40 points of the list's height.
    EXPECT_LE(list.visibleCells().size(), static_cast<std::size_t>(list.bounds().height() / 40));

    // Row 50 of the sixty, newest first, is id 60 - 50 = 10, the article looked up below. The same
    // index is erased from the expected ids.
    screen->commitEditingStyle(list, platform::TableViewCellEditingStyle::Delete, {0, kArticles - 10});
    newestFirst.erase(newestFirst.begin() + kArticles - 10);
    // The other 59 records stay loaded. A screen that answered a deletion by reading its first
    // page again would fail here.
    EXPECT_EQ(shownIds(*screen), newestFirst);
    EXPECT_EQ(list.numberOfRows(0), kArticles - 1);
    EXPECT_FALSE(favourites.isExistStoreInfo({{"id", "10"}}, VornStoreDao::kInformation).value());

    screen->topButtonAction(101);
    EXPECT_EQ(shownIds(*screen).front(), std::to_string(kArticles));
    EXPECT_LT(screen->dataSource().size(), kPage);
}

// Each kind's row is the row of the module the favourite was kept from, showing the record's own name.
TEST_F(FavouritesTest, EachKindIsListedInTheRowOfItsOwnModule) {
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    favourites.addStoreInfo({{"id", "1"}, {"title", "明前龙井开采"}, {"briefDescription", "<p>新茶</p>"}},
                            VornStoreDao::kInformation);
    favourites.addStoreInfo({{"id", "2"}, {"branchName", "龙井村店"}}, VornStoreDao::kMerchant);
    favourites.addStoreInfo(product("3", "龙井"), VornStoreDao::kProduct);
    favourites.addStoreInfo({{"id", "4"}, {"title", "出售明前龙井五十斤"}}, VornStoreDao::kPost);
    const auto screen = showFavourites();
    // Chooses a kind and returns its only row. A null cell gets past the placeholder check, as a
    // cast of null is null, so it is compared with height -1 to make it fail. The height the
    // screen reports must equal the cell's own, or rows would be cut off or leave gaps.
    const auto row = [&screen](int tag) {
        screen->topButtonAction(tag);
        EXPECT_EQ(screen->dataSource().size(), 1U) << tag;
        const auto cell = screen->storeTableView().cellForRow({0, 0});
        EXPECT_FALSE(std::dynamic_pointer_cast<screens::PlaceholderCell>(cell)) << tag;
        EXPECT_EQ(screen->heightForRow(screen->storeTableView(), {0, 0}), cell ? cell->frame().height() : -1)
            << tag;
        return cell;
    };

    // The cast is the real check: it succeeds only if the row is of the article module's own cell
    // class.
    const auto article = std::dynamic_pointer_cast<information::InformationArticleCell>(row(101));
    ASSERT_TRUE(article);
    EXPECT_EQ(article->label1().text(), "明前龙井开采");
    // The description is stored as markup, "<p>新茶</p>", and the row shows just its text.
    EXPECT_EQ(article->label2().text(), "新茶");
    const auto branch = std::dynamic_pointer_cast<merchant::QuonAbout_MerchantLayout1Cell>(row(102));
    ASSERT_TRUE(branch);
    // A merchant record has no title, so its row takes the name from branchName.
    EXPECT_EQ(branch->label1().text(), "龙井村店");
    const auto tea = std::dynamic_pointer_cast<MicroMallLayout1StoreCell>(row(103));
    ASSERT_TRUE(tea);
    EXPECT_EQ(tea->label1().text(), "龙井");
    const auto post = std::dynamic_pointer_cast<supplydemand::QuonPhoto_Info_Post_TabLayout1Cell>(row(104));
    ASSERT_TRUE(post);
    EXPECT_EQ(post->label1().text(), "出售明前龙井五十斤");
}

// The list starts below the type bar and ends where the screen's content area ends: scrolled to its end,
// the last favourite stands whole above the tab bar. The demo's home layout 16: a navigation bar over
// the screen and a 49-point tab bar below its stack.
TEST_F(FavouritesTest, TheLastRowCanBeScrolledFullyIntoView) {
    constexpr double kTabBarHeight = 49;
    // The key under Templates must equal the layout name given to the home item below, as that is
    // how the bar heights are tied to it. The file is written before the screen is shown.
    ASSERT_TRUE(platform::writePropertyList(
        bundle_.file("config.plist"),
        {{"Templates",
          {{"layout16",
            {{"templateType", 1}, {"tabBarHeight", kTabBarHeight}, {"navigationBarHeight", 44}}}}}}));
    auto home = std::make_shared<HomePageDataListItem>();
    home->layout = "layout16";
    auto data = std::make_shared<DataInfo>();
    // The home item is second in the list, behind a splash item.
    data->setDataList({std::make_shared<SplashDataListItem>(), home});
    context_->setDataInfo(data);
    for (int id = 1; id <= 12; ++id) {
        VornStoreDao::sharedDao().addStoreInfo(
            {{"id", std::to_string(id)}, {"title", "资讯 " + std::to_string(id)}},
            VornStoreDao::kInformation);
    }
    const auto screen = showFavourites();
    navigation_->view()->setFrame({0, 0, 320, 480 - kTabBarHeight});  // as the tab-bar container sizes a tab
    platform::TableView& list = screen->storeTableView();
    // Twelve rows must overflow the list, otherwise its end would be in view without scrolling and
    // the check would be empty.
    ASSERT_GT(list.contentSize().height, list.bounds().height());
    // Converting to a null view gives window coordinates, in which the screen, the list and a row
    // can be compared although each has its own coordinate system.
    const platform::Rect area = screen->view()->convertRect(screen->view()->bounds(), nullptr);
    const platform::Rect listInWindow = list.convertRect(list.bounds(), nullptr);
    EXPECT_EQ(list.frame().y(), 44);
    // The content area ends at 480 - 49 = 431, where the tab bar begins, and the list has to end
    // on the same line.
    EXPECT_EQ(area.maxY(), 480 - kTabBarHeight);
    EXPECT_EQ(listInWindow.maxY(), area.maxY());
    // The panel for an empty kind covers exactly the list, leaving the type bar free to be tapped.
    EXPECT_EQ(screen->hideView().frame(), list.frame());

    list.setContentOffset({0, list.contentSize().height - list.bounds().height()});
    // Row 11 is the last of the twelve. At the greatest offset its lower edge may not pass the
    // list's own.
    const platform::Rect last = list.rectForRow({0, 11});
    const platform::Rect lastInWindow = list.convertRect(last, nullptr);
    EXPECT_LE(lastInWindow.maxY(), listInWindow.maxY());
    EXPECT_LE(lastInWindow.maxY(), area.maxY());
}

TEST_F(FavouritesTest, RatingLettersAndTheUnitTextFallback) {
    struct Case {
        platform::Dictionary rating;
        std::string unit;
        std::string unitText;
        std::string unitLine;
        int stars;
    };
    // Unit "3" has a text of its own, "件". Unit "12" has none, so unit_text is used and gives
    // "元/饼"; when that is blank too, the slash goes with it and only "元" is left. As ratings, "z"
    // gives 2 stars, the digit "5" gives 5 and "x" gives 0.
    const std::vector<Case> cases = {
        {"z", "3", "", "元/件", 2}, {"5", "12", "饼", "元/饼", 5}, {"x", "12", " ", "元", 0}};
    // The cell is filled without a table or a screen, as the texts depend on the record alone.
    for (const Case& c : cases) {
        platform::Dictionary record = product("1", "龙井");
        record["rating"] = c.rating;
        record["unit"] = c.unit;
        record["unit_text"] = c.unitText;
        MicroMallLayout1StoreCell cell;
        cell.setDataInfo(record);
        EXPECT_EQ(cell.unitLabel().text(), c.unitLine) << c.unit;
        EXPECT_EQ(screens::starCount(record), c.stars) << c.rating;
    }
}

}  // namespace
}  // namespace vorn
