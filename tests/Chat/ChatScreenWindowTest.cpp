// The chat screen's message window: the newest 200, older and newer pages of 100, the welcome words and
// deleting with a refill.
#include <gtest/gtest.h>

#include "Classes/Vornia_Foundation/Config/HomePageDataListItem.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Platform/UI/DecodedPictureCache.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Touch.h"
#include "tests/Chat/ChatScreenTest.h"
#include "tests/Support/FailingRead.h"

namespace vorn::testing {
namespace {

using platform::Dictionary;

class ChatScreenWindowTest : public ChatScreenTest {
  protected:
    // Messages "m0" ... "m<count - 1>", oldest first; another tab's messages in between never show.
    std::vector<std::int64_t> storeConversation(int count) {
        std::vector<std::int64_t> ids;
        for (int index = 0; index < count; ++index) {
            ids.push_back(storeMessage("m" + std::to_string(index), index % 2 == 0));
            if (index % 50 == 0) {
                storeMessage("other tab", false, "2002");
            }
        }
        return ids;
    }
    static std::string first(const Dictionary& window) {
        return platform::stringForKey(window.front(), "body");
    }
    static std::string last(const Dictionary& window) {
        return platform::stringForKey(window.back(), "body");
    }

    void deleteRow(chat::Online_ChatLayout1ViewController& screen, int row) {
        screen.commitEditingStyle(screen.dataTableView(), platform::TableViewCellEditingStyle::Delete, row);
        clock().advance(platform::Duration(0.8));  // the refill after 0.35 s, the reload 0.35 s later
    }
};

// A layout-14 project: its tab bar is hidden while the chat shows, yet the chat's stack ends above the
// tab bar's place. The text bar stands at the foot of the screen's own view (not 49 points below it),
// on the keyboard while that is up, and the list fills the space above the bar.
TEST_F(ChatScreenWindowTest, OnALayout14ProjectTheTextBarStandsInTheSpaceTheScreenHas) {
    auto home = std::make_shared<HomePageDataListItem>();
    home->layout = "layout14";
    context_->dataInfo()->setDataList({std::make_shared<SplashDataListItem>(), home});
    constexpr double kTabBarHeight = 49;
    const auto screen = showChat();
    navigation_->view()->setFrame({0, 0, 320, 480 - kTabBarHeight});  // as the tab-bar container sizes a tab
    clock().advance(platform::Duration(1));
    const auto inWindow = [](platform::View& view) {
        return view.convertRect(view.bounds(), nullptr);
    };

    const platform::Rect area = inWindow(*screen->view());
    EXPECT_EQ(area.maxY(), 480 - kTabBarHeight);
    EXPECT_EQ(inWindow(screen->editView()).maxY(), area.maxY());
    EXPECT_EQ(screen->dataTableView().frame().height(), screen->editView().frame().y());

    ASSERT_TRUE(screen->messageTextField().becomeFirstResponder());
    clock().advance(platform::Duration(1));
    EXPECT_EQ(inWindow(screen->editView()).maxY(), platform::keyboardFrame(*window_, true).y());
    EXPECT_EQ(screen->dataTableView().frame().height(), screen->editView().frame().y());
    screen->messageTextField().insertText("你好");
    EXPECT_EQ(screen->messageTextField().text(), "你好");
    screen->messageTextField().resignFirstResponder();
    clock().advance(platform::Duration(1));
    EXPECT_EQ(inWindow(screen->editView()).maxY(), area.maxY());
}

TEST_F(ChatScreenWindowTest, TheWindowHoldsTheNewest200AndPagesBy100) {
    storeConversation(350);
    const auto screen = showChat();
    const Dictionary& window = screen->dataSource();
    ASSERT_EQ(window.size(), 200u);
    EXPECT_EQ(first(window), "m150");
    EXPECT_EQ(last(window), "m349");
    EXPECT_TRUE(screen->isInRecentPage());

    // Older: 100 come in at the top and as many leave at the bottom.
    screen->initLastPageData();
    EXPECT_EQ(window.size(), 200u);
    EXPECT_EQ(first(window), "m50");
    EXPECT_EQ(last(window), "m249");
    EXPECT_FALSE(screen->isInRecentPage());
    screen->initLastPageData();
    EXPECT_EQ(first(window), "m0");
    EXPECT_EQ(last(window), "m199");
    screen->initLastPageData();  // nothing older: "无记录了", the window stays
    EXPECT_EQ(first(window), "m0");

    // While older messages show, an incoming one does not move the window.
    storeMessage("m350");
    platform::NotificationCenter::defaultCenter().post(chat::kReceiveOneToOneChatMessage);
    EXPECT_EQ(last(window), "m199");

    // Newer: 100 at the end, as many leave at the top; the newest reached, the window follows again.
    screen->initNextPageData();
    EXPECT_EQ(first(window), "m100");
    EXPECT_EQ(last(window), "m299");
    EXPECT_FALSE(screen->isInRecentPage());
    screen->initNextPageData();
    EXPECT_EQ(last(window), "m350");
    EXPECT_EQ(window.size(), 200u);
    EXPECT_TRUE(screen->isInRecentPage());
    storeMessage("m351");
    platform::NotificationCenter::defaultCenter().post(chat::kReceiveOneToOneChatMessage);
    EXPECT_EQ(last(window), "m351");
}

TEST_F(ChatScreenWindowTest, FewMessagesAllShowAndTheRowsAreTheBubbles) {
    storeConversation(3);
    const auto screen = showChat();
    EXPECT_EQ(bodies(screen->dataSource()), (std::vector<std::string>{"m0", "m1", "m2"}));
    screen->initLastPageData();
    EXPECT_EQ(screen->dataSource().size(), 3u);
    EXPECT_TRUE(screen->isInRecentPage());

    clock().advance(platform::Duration(0.5));
    platform::TableView& table = screen->dataTableView().dataTableView();
    ASSERT_EQ(table.numberOfRows(0), 3);
    const auto cell = std::dynamic_pointer_cast<chat::Online_ChatLayout1Cell>(table.cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rightLabel().text(), "m0");  // "m0" is the device's own
    EXPECT_EQ(table.rectForRow({0, 0}).height(), cell->bgImageView().frame().height() + 20);
}

// The bubbles, marks and avatar are the bundle's pictures: each is decoded once, however many rows
// show it and however often the chat opens.
TEST_F(ChatScreenWindowTest, OpeningTheChatDecodesEachNamedPictureOnce) {
    const char* names[] = {"chat-reply-bg.png", "chat-ask-bg.png", "messagecenter_tab_tick_green.png",
                           "icon-cha.png",      "icon-clock.png",  "online-chat-avatar.png",
                           "expand.png",        "unexpand.png"};
    platform::GraphicsContext drawing({40, 40}, false, 1);
    drawing.fill(platform::Rect(0, 0, 40, 40), platform::Color::rgba(0.2, 0.6, 0.3));
    const std::string png = drawing.makeImage()->pngData();
    for (const char* name : names) {
        bundle_.write(name, png);
    }
    storeConversation(60);
    platform::DecodedPictureCache& decoded = platform::DecodedPictureCache::shared();
    decoded.clear();
    const std::size_t before = decoded.insertions();
    auto screen = showChat();
    clock().advance(platform::Duration(0.5));
    const std::size_t firstOpen = decoded.insertions() - before;
    EXPECT_GE(firstOpen, 3u);  // at least the two bubbles and the avatar
    EXPECT_LE(firstOpen, std::size(names));

    screen->dataTableView().dataTableView().reloadData();
    screen.reset();
    screen = showChat();
    clock().advance(platform::Duration(0.5));
    EXPECT_EQ(decoded.insertions() - before, firstOpen);
}

TEST_F(ChatScreenWindowTest, OneUndeletableWelcomeMessagePerScreenGoneWithTheScreen) {
    storeConversation(2);
    VornLocalManager::sharedManager().saveData("欢迎光临", "welcomewords");
    auto screen = showChat();
    ASSERT_EQ(screen->dataSource().size(), 3u);
    const Dictionary& welcome = screen->dataSource().back();
    EXPECT_EQ(platform::stringForKey(welcome, "body"), "欢迎光临");
    EXPECT_EQ(platform::stringForKey(welcome, "type"), "welcome");
    EXPECT_EQ(platform::integerForKey(welcome, "messagetype"), 2);
    EXPECT_FALSE(screen->canEditRowAtIndexPath(screen->dataTableView(), {0, 2}).value());
    EXPECT_TRUE(screen->canEditRowAtIndexPath(screen->dataTableView(), {0, 0}).value());
    screen->addWelcomeWords();  // the screen keeps its one
    screen->initRecentData();
    EXPECT_EQ(screen->dataSource().size(), 3u);

    // A second screen of the tab replaces the first one's welcome; releasing the screens removes it.
    auto second = std::make_shared<chat::Online_ChatLayout1ViewController>();
    second->setControllerInfo({{"TabId", kTabId}, {"Title", "在线客服"}});
    second->view();
    EXPECT_EQ(second->dataSource().size(), 3u);
    second.reset();
    navigation_.reset();
    window_.reset();
    screen.reset();
    store().setCurrentTabID(kTabId);
    EXPECT_EQ(bodies(Dictionary(store().loadRecentMessages(10))), (std::vector<std::string>{"m0", "m1"}));

    // Without welcome words, none.
    VornLocalManager::sharedManager().saveData(Dictionary(), "welcomewords");
    screen = showChat();
    EXPECT_EQ(screen->dataSource().size(), 2u);
    EXPECT_EQ(screen->welcomeCoreId(), 0);
}

// Welcome words a stopped run left behind, and a read that fails while the screen opens: the screen
// still shows one welcome message, never two.
TEST_F(ChatScreenWindowTest, AReadThatFailsWhileTheScreenOpensLeavesOneWelcomeMessage) {
    {
        platform::Database database(DB::databasePath());
        ASSERT_TRUE(database.open());
        ASSERT_TRUE(database.executeUpdate(
            "INSERT INTO ZCHATMESSAGE (ztype, zbody, zmessagetype, zcustomizetabid) VALUES ('welcome', "
            "'欢迎光临', 2, ?)",
            {std::string(kTabId)}));
    }
    VornLocalManager::sharedManager().saveData("欢迎光临", "welcomewords");
    std::shared_ptr<chat::Online_ChatLayout1ViewController> screen;
    {
        const FailingRead read(1);  // on the chat store's connection, opened with the screen
        screen = showChat();
    }
    EXPECT_EQ(bodies(screen->dataSource()), (std::vector<std::string>{"欢迎光临"}));
    store().setCurrentTabID(kTabId);
    EXPECT_EQ(store().loadRecentMessages(10).size(), 1u);
}

// A chat opened while its messages cannot be read shows neither history nor welcome words, and says
// it cannot read them; it reads them again as it comes back into view, rather than passing for an empty
// conversation until the next message arrives.
TEST_F(ChatScreenWindowTest, AChatOpenedWhileReadsFailSaysSoAndReadsAgainWhenItComesBackIntoView) {
    storeConversation(2);
    VornLocalManager::sharedManager().saveData("欢迎光临", "welcomewords");
    std::shared_ptr<chat::Online_ChatLayout1ViewController> screen;
    {
        const FailingRead reads(1, 1000);
        auto database = std::make_shared<platform::Database>(DB::databasePath());
        ASSERT_TRUE(database->open());
        store().setDb(std::move(database));
        screen = showChat();
    }
    EXPECT_TRUE(screen->dataSource().empty());
    const platform::Label& word = screen->dataTableView().noDataLabel();
    EXPECT_FALSE(word.isHidden());
    EXPECT_EQ(word.text(), chat::kHistoryUnreadableText);

    navigation_->pushViewController(std::make_shared<platform::ViewController>(), false);
    navigation_->popViewController(false);
    clock().advance(platform::Duration(0));

    EXPECT_EQ(bodies(screen->dataSource()), (std::vector<std::string>{"m0", "m1", "欢迎光临"}));
    EXPECT_TRUE(word.isHidden());
    navigation_->pushViewController(std::make_shared<platform::ViewController>(), false);
    navigation_->popViewController(false);
    EXPECT_EQ(bodies(screen->dataSource()), (std::vector<std::string>{"m0", "m1", "欢迎光临"}));
}

TEST_F(ChatScreenWindowTest, DeletingRefillsFromOlderElseNewerMessages) {
    storeConversation(204);  // m0..m3 stay older than the window
    const auto screen = showChat();
    const Dictionary& window = screen->dataSource();
    ASSERT_EQ(first(window), "m4");

    // With older messages stored, the newest of them comes in at the top.
    const std::int64_t deleted = platform::integerForKey(window[5], "coreid");
    deleteRow(*screen, 5);
    EXPECT_FALSE(store().loadMessageById(deleted));
    EXPECT_EQ(window.size(), 200u);
    EXPECT_EQ(first(window), "m3");
    deleteRow(*screen, 0);  // the first row: the refill is older than the deleted one
    EXPECT_EQ(first(window), "m2");
    EXPECT_EQ(window.size(), 200u);

    // With none older, a deleted last row pulls the next newer message in at the end, and any other
    // row the message after the window's last.
    screen->initLastPageData();
    clock().advance(platform::Duration(0.5));
    EXPECT_EQ(first(window), "m0");
    EXPECT_EQ(last(window), "m201");
    deleteRow(*screen, 199);
    EXPECT_EQ(window.size(), 200u);
    EXPECT_EQ(last(window), "m202");
    deleteRow(*screen, 10);
    EXPECT_EQ(first(window), "m0");
    EXPECT_EQ(last(window), "m203");
    EXPECT_EQ(window.size(), 200u);  // the next after the window's last came in
}

TEST_F(ChatScreenWindowTest, DeletingTheOnlyMessageLeavesAnEmptyWindow) {
    const std::int64_t only = storeMessage("only");
    const auto screen = showChat();
    deleteRow(*screen, 0);
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_FALSE(store().loadMessageById(only));
    EXPECT_EQ(screen->dataTableView().dataTableView().numberOfRows(0), 0);
}

}  // namespace
}  // namespace vorn::testing
