// The chat bubble's layout for own and peer texts and pictures, and what it tells the chat screen.
#include <gtest/gtest.h>

#include "Classes/Modules/Chat/ChatBodyText.h"
#include "Classes/Modules/Chat/Online_ChatLayout1Cell.h"
#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "tests/Support/TempFolder.h"

namespace vorn::chat {
namespace {

using platform::Dictionary;
using platform::Rect;

constexpr const char* kMe = "device-1";

struct DelegateLog : ChatBubbleDelegate {
    std::vector<Dictionary> presses;
    std::vector<std::string> local;
    std::vector<std::string> network;
    void longPressedHandler(const Dictionary& rowAndCoreId) override { presses.push_back(rowAndCoreId); }
    void browseLocalDetailImage(const std::string& path) override { local.push_back(path); }
    void browseNetworkDetailImage(const std::string& address) override { network.push_back(address); }
};

class ChatBubbleCellTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        for (const char* mark : {"messagecenter_tab_tick_green.png", "icon-cha.png", "icon-clock.png"}) {
            writePicture(bundle_.file(mark), {15, 15});
        }
        useBundle(bundle_.path());
    }
    static void writePicture(const std::string& path, platform::Size size) {
        platform::GraphicsContext context(size, false, 1);
        context.fill({0, 0, size.width, size.height}, platform::Color::gray());
        platform::FileManager::defaultManager().writeAtomically(path, context.makeImage()->pngData());
    }
    std::shared_ptr<Online_ChatLayout1Cell> layOut(const Dictionary& record) {
        cell_->setFromUsername(kMe);
        cell_->setCellIndex(3);
        cell_->setDataInfo(record);
        cell_->setLongPressedSelectorDelegate(&log_);
        return cell_;
    }
    static Dictionary text(const std::string& from, const std::string& body) {
        return {{"coreid", 7},
                {"from", from},
                {"body", body},
                {"senddate", "2026-12-14 09:30:00"},
                {"messagetype", 0}};
    }
    std::string pictureFile() const {
        const std::string path = data_.file("picture.png");
        writePicture(path, {40, 30});
        return path;
    }
    // The cell in a window, as a list shows its rows, and its thumbnail's picture once decoded.
    platform::ImagePtr shownThumbnail() {
        if (!window_) {
            window_ = std::make_shared<platform::Window>();
            window_->addSubview(cell_);
        }
        platform::RunLoop::main().runUntil([&] { return cell_->thumbnailImageView().image() != nullptr; },
                                           platform::Duration(10));
        return cell_->thumbnailImageView().image();
    }
    // Runs what the main loop and the background queue hand each other until neither has more.
    static void settle() {
        do {
            platform::BackgroundQueue::global().waitUntilIdle();
        } while (platform::RunLoop::main().runOnce());
    }

    std::shared_ptr<Online_ChatLayout1Cell> cell_ = std::make_shared<Online_ChatLayout1Cell>("Cell");
    std::shared_ptr<platform::Window> window_;
    DelegateLog log_;
};

TEST_F(ChatBubbleCellTest, OwnAndPeerTextsStandOnTheirSidesAndGrowWithTheirText) {
    // Own: on the right, no avatar, always the tick, whatever the record says of sending.
    Dictionary own = text(kMe, "hi");
    own["send"] = false;
    own["isfailed"] = true;
    layOut(own);
    EXPECT_EQ(cell_->flagButton().backgroundImageForState(platform::ControlState::Normal)->name(),
              "messagecenter_tab_tick_green.png");
    EXPECT_TRUE(cell_->leftLabel().isHidden());
    EXPECT_FALSE(cell_->rightLabel().isHidden());
    EXPECT_EQ(cell_->rightLabel().frame(), (Rect{320 - 190 - 28, 16, 190, 21}));  // one line
    EXPECT_EQ(cell_->bgImageView().frame(), (Rect{102 - 15, 11, 190 + 33, 21 + 45}));
    EXPECT_TRUE(cell_->photoView().isHidden());
    EXPECT_FALSE(cell_->flagButton().isHidden());
    EXPECT_EQ(cell_->frame().width(), 260);
    EXPECT_EQ(cell_->frame().height(), 66);
    EXPECT_EQ(cell_->bottomView().frame(), (Rect{87, 66 - 25, 223, 25}));
    // The time sits 15 from the strip's right end, centred in it.
    const Rect time = cell_->timeLabel().frame();
    EXPECT_EQ(time.x() + time.width(), 223 - 15);
    EXPECT_EQ(time.y() * 2 + time.height(), 25);

    // The peer (and the welcome words, from a blank): on the left with the avatar, no mark; a reused
    // cell shows nothing of the own message before.
    layOut(text(" ", std::string(60, 'w')));  // 60 half-em characters: wider than 225, so it wraps
    EXPECT_TRUE(cell_->rightLabel().isHidden());
    EXPECT_EQ(cell_->rightLabel().text(), "");
    EXPECT_FALSE(cell_->photoView().isHidden());
    EXPECT_EQ(cell_->photoView().frame(), (Rect{10, 15, 40, 40}));
    EXPECT_TRUE(cell_->flagButton().isHidden());
    const Rect label = cell_->leftLabel().frame();
    EXPECT_EQ(label.x(), 75);
    EXPECT_LE(label.width(), 225);
    EXPECT_GT(label.height(), 21);  // more than one line
    EXPECT_EQ(cell_->bgImageView().frame().height(), label.height() + 45);
    EXPECT_EQ(cell_->frame().height(), label.height() + 45);
}

// Only a message from the device's own account stands on the right with the tick: a device without an
// account yet ("", no push token) owns no message, not even the welcome words blanked to "".
TEST_F(ChatBubbleCellTest, AMessageIsOwnOnlyWhenItIsFromTheDevicesRealAccount) {
    struct Case {
        const char* account;
        const char* from;
        bool own;
    };
    const Case cases[] = {{kMe, kMe, true}, {kMe, "", false},  {kMe, " ", false}, {"", "", false},
                          {"", " ", false}, {" ", " ", false}, {"", kMe, false},  {kMe, "listener", false}};
    for (const Case& c : cases) {
        cell_->setFromUsername(c.account);
        cell_->setDataInfo(text(c.from, "欢迎光临"));
        const std::string name = std::string("account '") + c.account + "', from '" + c.from + "'";
        EXPECT_EQ(!cell_->rightLabel().isHidden(), c.own) << name;
        EXPECT_EQ(!cell_->flagButton().isHidden(), c.own) << name;
        EXPECT_EQ(!cell_->photoView().isHidden(), !c.own) << name;
    }
}

TEST(ChatBodyText, ALongTextIsCutBetweenWholeCharactersWithAMark) {
    const std::string mark(kCutMark);
    EXPECT_EQ(shownChatBody("", 3), "");
    EXPECT_EQ(shownChatBody("abc", 3), "abc");
    EXPECT_EQ(shownChatBody("abcd", 3), "abc" + mark);
    EXPECT_EQ(shownChatBody("茶茶茶", 3), "茶茶茶");  // nine bytes, three characters
    EXPECT_EQ(shownChatBody("茶茶茶茶", 3), "茶茶茶" + mark);
    EXPECT_EQ(shownChatBody("a\xF0\x9F\x98\x80"
                            "bc",
                            2),
              "a\xF0\x9F\x98\x80" + mark);
    EXPECT_EQ(shownChatBody(std::string(60000, 'x')), std::string(maxShownBodyCharacters(), 'x') + mark);
}

// A measuring cell gives every row the height the shown cell has, without decoding its pictures.
TEST_F(ChatBubbleCellTest, AMeasuringCellGivesTheShownHeightWithoutItsPictures) {
    const Dictionary records[] = {
        text(kMe, "hi"),
        text(" ", std::string(60000, 'w')),
        {{"coreid", 9}, {"from", kMe}, {"messagetype", 1}, {"saveurl", pictureFile()}, {"send", true}},
        {{"coreid", 10},
         {"from", "listener"},
         {"messagetype", 1},
         {"body", "看"},
         {"attachment", "http://127.0.0.1:9/p.png"}},
    };
    const auto measuring = std::make_shared<Online_ChatLayout1Cell>("Cell");
    measuring->setMeasuresOnly(true);
    for (const Dictionary& record : records) {
        layOut(record);
        measuring->setFromUsername(kMe);
        measuring->setDataInfo(record);
        EXPECT_EQ(measuring->frame(), cell_->frame()) << record.dump();
        EXPECT_FALSE(measuring->thumbnailImageView().image()) << record.dump();
        EXPECT_FALSE(measuring->bgImageView().image()) << record.dump();
    }
    EXPECT_LT(cell_->frame().height(), 5000);  // the long text was cut: a bubble a list can draw
}

TEST_F(ChatBubbleCellTest, PicturesShowTheirStateAndOpenOnATap) {
    const std::string file = pictureFile();
    Dictionary own{{"coreid", 9}, {"from", kMe}, {"messagetype", 1}, {"saveurl", file}, {"senddate", "x"}};
    const auto markOf = [&](const Dictionary& record) {
        layOut(record);
        const auto picture = cell_->flagButton().backgroundImageForState(platform::ControlState::Normal);
        return cell_->flagButton().isHidden() ? std::string("none")
               : picture                      ? picture->name()
                                              : std::string("?");
    };
    layOut(own);
    EXPECT_EQ(cell_->thumbnailImageView().frame(), (Rect{150, 25, 100, 120}));
    EXPECT_EQ(cell_->bgImageView().frame(), (Rect{105, 10, 200, 180}));
    EXPECT_EQ(cell_->frame().height(), 180);
    ASSERT_TRUE(shownThumbnail());
    EXPECT_EQ(cell_->thumbnailImageView().image()->size(), (platform::Size{40, 30}));
    EXPECT_TRUE(platform::tap(cell_->thumbnailImageView()));
    EXPECT_EQ(log_.local, std::vector<std::string>{file});

    // The mark follows the stored record: sending, sent, failed.
    EXPECT_EQ(markOf(own), "icon-clock.png");
    own["send"] = true;
    EXPECT_EQ(markOf(own), "messagecenter_tab_tick_green.png");
    own["isfailed"] = true;
    EXPECT_EQ(markOf(own), "icon-cha.png");

    // A file that is gone: an empty picture, its bubble unchanged.
    own["saveurl"] = data_.file("gone.png");
    layOut(own);
    settle();
    EXPECT_FALSE(cell_->thumbnailImageView().image());
    EXPECT_EQ(cell_->bgImageView().frame(), (Rect{105, 10, 200, 180}));

    // A peer picture with no text: a bubble 200 wide and 190 high, its picture at y = 25.
    layOut({{"coreid", 10},
            {"from", "listener"},
            {"messagetype", 1},
            {"attachment", "http://127.0.0.1:9/p.png"}});
    EXPECT_EQ(cell_->thumbnailImageView().frame(), (Rect{110, 25, 100, 120}));
    EXPECT_EQ(cell_->bgImageView().frame(), (Rect{60, 11, 200, 190}));
    EXPECT_FALSE(cell_->photoView().isHidden());
    EXPECT_TRUE(platform::tap(cell_->thumbnailImageView()));
    EXPECT_EQ(log_.network, std::vector<std::string>{"http://127.0.0.1:9/p.png"});

    // A long press tells the row and the core id.
    EXPECT_TRUE(platform::longPress(*cell_));
    ASSERT_EQ(log_.presses.size(), 1u);
    EXPECT_EQ(log_.presses[0], Dictionary::array({3, 10}));
}

// A list lays out rows it then scrolls past: an own photo is decoded only once its row stays in sight,
// at the thumbnail's size, and a row laid out again for another message never gets the photo before.
TEST_F(ChatBubbleCellTest, AnOwnPhotoIsDecodedOnlyWhenItsRowShows) {
    const std::string photo = data_.file("photo.png");
    writePicture(photo, {1600, 1200});
    const Dictionary own{
        {"coreid", 9}, {"from", kMe}, {"messagetype", 1}, {"saveurl", photo}, {"send", true}};

    layOut(own);  // out of sight: in no window
    settle();
    EXPECT_FALSE(cell_->thumbnailImageView().image());

    const platform::ImagePtr shown = shownThumbnail();
    ASSERT_TRUE(shown);
    EXPECT_LE(shown->pixelWidth(), 2 * 200);  // the thumbnail is 100 x 120 points on a screen of scale 2
    EXPECT_LE(shown->pixelHeight(), 2 * 240);
    layOut(own);  // the same message again: the picture stays, nothing is decoded again
    EXPECT_EQ(cell_->thumbnailImageView().image(), shown);

    // Asked for, then laid out for a text before the next turn: the photo never lands on the text.
    const std::string other = data_.file("other.png");
    writePicture(other, {40, 30});
    Dictionary second = own;
    second["saveurl"] = other;
    layOut(second);
    layOut(text(kMe, "hi"));
    settle();
    EXPECT_FALSE(cell_->thumbnailImageView().image());
}

}  // namespace
}  // namespace vorn::chat
