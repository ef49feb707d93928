/*
 * Checks where a share sheet puts its parts and what it tells its delegate when it is tapped. The
 * layout test builds a sheet on its own and compares frames, texts and colours with fixed numbers.
 * The other tests lay a sheet over the fixture's window, tap it, and read the result at once from
 * the SheetAnswers object or from the sheet itself, with no run of the main loop in between. The
 * delegate has to be set on a sheet before the taps that are to be recorded.
 */
#include "Classes/Widgets/TikoShareView.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::Rect;
using testing::WidgetTest;

// Keeps the indices in the order they arrive, repeats included, so a test can compare the whole
// sequence and notice one answer too many.
class SheetAnswers final : public TikoShareViewDelegate {
  public:
    void tikoShareViewDidSelect(TikoShareView& /*sheet*/, int index) override { chosen.push_back(index); }
    void tikoShareViewCancel(TikoShareView& /*sheet*/) override { ++cancels; }
    std::vector<int> chosen;
    int cancels = 0;
};

// Whether the colour is the opaque grey of the colour text "#vvvvvv".
::testing::AssertionResult isGrey(const platform::Color& color, int value) {
    // Colour text counts from 0 to 255 and components from 0 to 1: 0x66 is 102, and 102 / 255 is
    // 0.4.
    const double level = value / 255.0;
    for (const double component : {color.red, color.green, color.blue}) {
        if (std::abs(component - level) > 1e-6) {
            return ::testing::AssertionFailure() << "a component is " << component << ", not " << level;
        }
    }
    return color.alpha == 1 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not opaque";
}

class ShareSheetTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Set before a sheet is built, so that the demo app's folder is the bundle by then.
        useBundle(testing::sourcePath("examples/demo/app"));
        // Made after the base set-up, which resets the application and the main screen.
        window_ = std::make_shared<platform::Window>();
        window_->makeKeyAndVisible();
    }
    // A sheet over the whole window, as its owners lay it.
    std::shared_ptr<TikoShareView> laySheet() {
        auto sheet = std::make_shared<TikoShareView>(window_->bounds());
        window_->addSubview(sheet);
        return sheet;
    }
    std::shared_ptr<platform::Window> window_;
    // Given to the sheet by address; as a fixture member it outlives the test body.
    SheetAnswers answers_;
};

// A wider screen than the default shows that the columns are quarters of the screen's width; the panel
// stands at the screen's foot.
TEST_F(ShareSheetTest, IsLaidOutInQuartersOfTheScreenWithThePanelAtItsFoot) {
    // The screen must have its new size before the sheet is built, because the frames are read
    // straight after construction.
    platform::Screen::main().configure({400, 700}, 2);
    const auto sheet = std::make_shared<TikoShareView>(Rect(0, 0, 400, 700));
    // Backdrop and panel meet without a gap or overlap: 700 - 248 puts the edge at 452.
    EXPECT_EQ(sheet->backdrop().frame(), Rect(0, 0, 400, 700 - 248));
    EXPECT_EQ(sheet->panel().frame(), Rect(0, 700 - 248, 400, 248));
    EXPECT_EQ(sheet->titleLabel().frame(), Rect(0, 8, 400, 16));
    EXPECT_EQ(sheet->titleLabel().text(), "分享到");

    // Columns are 400 / 4 = 100 wide and a 54-point button is centred in each, (100 - 54) / 2 = 23
    // from its left edge. Rows are 82 apart, and a caption starts where its button ends, 32 + 54 =
    // 86. Channel 5 is thus in column 1 of the second row, at 123, 114.
    const struct {
        const char* picture;
        const char* title;
        Rect button;
        Rect caption;
    } channels[] = {
        {"shareweixin.png", "微信", {23, 32, 54, 54}, {0, 86, 100, 20}},
        {"sharepengyouquan.png", "朋友圈", {123, 32, 54, 54}, {100, 86, 100, 20}},
        {"icon_qq.png", "QQ好友", {223, 32, 54, 54}, {200, 86, 100, 20}},
        {"icon_qzone.png", "QQ空间", {323, 32, 54, 54}, {300, 86, 100, 20}},
        {"icon_sina.png", "新浪微博", {23, 114, 54, 54}, {0, 168, 100, 20}},
        {"icon_msg.png", "短信", {123, 114, 54, 54}, {100, 168, 100, 20}},
        {"icon_copy.png", "复制链接", {223, 114, 54, 54}, {200, 168, 100, 20}},
    };
    // A channel added to the sheet needs a row in the table too, as channels[i] is read for each
    // index below kChannelCount.
    for (int i = 0; i < TikoShareView::kChannelCount; ++i) {
        const auto& expected = channels[i];
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(sheet->channelButton(i).frame(), expected.button);
        EXPECT_EQ(sheet->channelButton(i).pictureName(), expected.picture);
        // The tag is offset by 100, but the delegate hears the plain index: channel 6 has tag 106
        // and is reported as 6.
        EXPECT_EQ(sheet->channelButton(i).tag(), 100 + i);
        EXPECT_EQ(sheet->channelTitle(i).frame(), expected.caption);
        EXPECT_EQ(sheet->channelTitle(i).text(), expected.title);
        EXPECT_TRUE(isGrey(sheet->channelTitle(i).textColor(), 0x66));
        EXPECT_EQ(sheet->channelTitle(i).font().pointSize(), 12);
    }
    const platform::Button& cancel = sheet->cancelButton();
    // Margins of 8 on both sides leave 384 of width; the button ends at 196 + 44 = 240, 8 above
    // the panel's foot.
    EXPECT_EQ(cancel.frame(), Rect(8, 196, 400 - 16, 44));
    EXPECT_EQ(cancel.currentTitle(), "取 消");
    EXPECT_EQ(cancel.titleLabel().font().pointSize(), 14);
    EXPECT_EQ(cancel.borderWidth(), 0.5);
    EXPECT_TRUE(isGrey(cancel.borderColor(), 0xd1));
    EXPECT_TRUE(isGrey(cancel.currentTitleColor(), 0x66));
    EXPECT_EQ(cancel.cornerRadius(), 3);

    sheet->setShareTitle("分享给茶友");
    EXPECT_EQ(sheet->titleLabel().text(), "分享给茶友");
}

// A finger on a channel's picture chooses it; one on its title under it chooses nothing; the cancel
// button and any point of the backdrop cancel. Showing the sheet leaves the panel where it stands.
TEST_F(ShareSheetTest, APictureChoosesItsChannelAndTheBackdropOrCancelCancels) {
    const auto sheet = laySheet();
    sheet->setShareViewDelegate(&answers_);
    sheet->showMenu();
    EXPECT_EQ(sheet->panel().frame(), Rect(0, 480 - 248, 320, 248));

    // Tapped out of order, so that a fixed or sorted answer could not pass.
    ASSERT_TRUE(platform::tap(sheet->channelButton(6)));
    ASSERT_TRUE(platform::tap(sheet->channelButton(1)));
    platform::tap(sheet->channelTitle(2));
    EXPECT_EQ(answers_.chosen, (std::vector<int>{6, 1}));

    platform::tap(sheet->cancelButton());
    // Opposite corners of the backdrop: the second point is at y 231, one point above the panel's
    // top at 232. With the button that makes three cancels.
    platform::tapAt(*window_, {1, 1});
    platform::tapAt(*window_, {319, 480 - 248 - 1});
    EXPECT_EQ(answers_.cancels, 3);
    // Cancelling only tells the delegate; the sheet stays in its window until someone else removes
    // it.
    EXPECT_EQ(sheet->superview(), window_.get());
}

// Covers a channel, the cancel button and the backdrop with no delegate set: each tap must be
// harmless and must neither remove nor hide the sheet.
TEST_F(ShareSheetTest, WithoutADelegateTapsChangeNothing) {
    const auto sheet = laySheet();
    platform::tap(sheet->channelButton(0));
    platform::tap(sheet->cancelButton());
    platform::tap(sheet->backdrop());
    EXPECT_EQ(sheet->superview(), window_.get());
    EXPECT_FALSE(sheet->isHidden());
}

TEST_F(ShareSheetTest, AChannelLeftOutTakesItsTitleWithIt) {
    const auto sheet = laySheet();
    sheet->setShareViewDelegate(&answers_);
    sheet->setChannelAvailable(5, false);
    EXPECT_TRUE(sheet->channelButton(5).isHidden());
    EXPECT_TRUE(sheet->channelTitle(5).isHidden());
    // The middle of the 54-point button in window coordinates. Tapping the window there, not the
    // button itself, lets the touch find its own target, which must not be the hidden button.
    platform::tapAt(*window_, sheet->channelButton(5).convertPoint({27, 27}, nullptr));
    EXPECT_TRUE(answers_.chosen.empty());

    // Leaving a channel out can be undone: the same button answers again with its old index.
    sheet->setChannelAvailable(5, true);
    EXPECT_FALSE(sheet->channelTitle(5).isHidden());
    ASSERT_TRUE(platform::tap(sheet->channelButton(5)));
    EXPECT_EQ(answers_.chosen, std::vector<int>{5});
}

}  // namespace
}  // namespace vorn
