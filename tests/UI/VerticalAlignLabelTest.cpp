/*
 * Checks where a label draws its text vertically, and that one built in code starts in the middle
 * while one from an interface file starts at the top.
 */
#include <gtest/gtest.h>

#include "Classes/Widgets/VerticalAlignLabel.h"

namespace vorn {
namespace {

using platform::Rect;

TEST(VerticalAlignLabel, PlacesTheTextAtTopMiddleOrBottom) {
    const Rect frame(0, 0, 100, 60);
    VerticalAlignLabel inCode(frame);
    const auto fromFile = VerticalAlignLabel::fromInterfaceFile(frame);
    for (VerticalAlignLabel* label : {&inCode, fromFile.get()}) {
        label->setFont(platform::Font::systemFont(20));  // one line is 24 high
        label->setText("abc");
    }
    EXPECT_EQ(inCode.verticalAlignment(), VerticalAlignLabel::kMiddle);
    EXPECT_EQ(inCode.drawnTextRect(), Rect(0, 18, 30, 24));
    EXPECT_EQ(fromFile->verticalAlignment(), VerticalAlignLabel::kTop);
    EXPECT_EQ(fromFile->drawnTextRect(), Rect(0, 0, 30, 24));

    struct Case {
        std::int32_t alignment;
        double y;
    };
    // The text leaves 60 - 24 = 36 points free: none above it for top, 18 for middle, 36 for
    // bottom. An unknown value such as 7 falls back to the middle.
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 18}, {2, 36}, {7, 18}}) {
        inCode.setVerticalAlignment(c.alignment);
        EXPECT_EQ(inCode.drawnTextRect().y(), c.y) << c.alignment;
    }
}

}  // namespace
}  // namespace vorn
