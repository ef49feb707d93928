#include <gtest/gtest.h>

#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

namespace vorn::platform {
namespace {

TEST(Font, FixedMetrics) {
    struct Case {
        const char* text;
        double width;
    };
    const Font font = Font::systemFont(20);
    for (const Case& c : std::vector<Case>{{"", 0}, {"abc", 30}, {"a b", 30}, {"商品", 40}, {"a商", 30}}) {
        EXPECT_EQ(font.widthOf(c.text), c.width) << c.text;
    }
    EXPECT_EQ(font.lineHeight(), 24);
    // Wrapped at 40 points: "abcdefgh" is 80 wide, so two lines.
    EXPECT_EQ(font.sizeOf("abcdefgh", 40), (Size{40, 48}));
    EXPECT_EQ(font.sizeOf("abcdefgh", 40, 1), (Size{40, 24}));
    EXPECT_EQ(font.sizeOf("ab\ncd"), (Size{20, 48}));
}

TEST(Label, ShrinksToFitDownToTheMinimumThenTruncates) {
    Label label(Rect(0, 0, 100, 30));
    label.setFont(Font::boldSystemFont(20));
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumFontSize(8);

    label.setText("abcdefghij");  // 100 wide at 20 points: fits as it is
    EXPECT_EQ(label.displayedFont().pointSize(), 20);
    label.setText(std::string(20, 'x'));  // 200 wide: half the size fits
    EXPECT_EQ(label.displayedFont().pointSize(), 10);
    EXPECT_EQ(label.displayedLines(), std::vector<std::string>{std::string(20, 'x')});
    label.setText(std::string(50, 'x'));  // would need 4 points: stops at 8 and is cut
    EXPECT_EQ(label.displayedFont().pointSize(), 8);
    ASSERT_EQ(label.displayedLines().size(), 1u);
    EXPECT_EQ(label.displayedLines().front(), "xxxxxxxxxxxxxxxxxxxxxx...");
}

TEST(Label, WrapsToItsLinesAndCutsTheLastOne) {
    Label label(Rect(0, 0, 40, 200));
    label.setFont(Font::systemFont(10));
    label.setNumberOfLines(2);
    label.setText("aaaaaaaabbbbbbbbcccccccc");  // eight characters a line
    EXPECT_EQ(label.displayedLines(), (std::vector<std::string>{"aaaaaaaa", "bbbbb..."}));
    label.setNumberOfLines(0);
    EXPECT_EQ(label.displayedLines().size(), 3u);
    // The text sits in the middle of the bounds.
    EXPECT_EQ(label.drawnTextRect(), Rect(0, 82, 40, 36));
}

}  // namespace
}  // namespace vorn::platform
