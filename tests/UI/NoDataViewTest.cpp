/*
 * Checks the "no data" panel by building it with a title or with a bare frame, then reading its
 * frame, visibility and label. A titled panel starts hidden and moves to its main position through
 * showInMain.
 */
#include <gtest/gtest.h>

#include "Classes/Widgets/VornNoDataView.h"

namespace vorn {
namespace {

using platform::Rect;

TEST(VornNoDataView, BuiltHiddenAndShownInItsMainPlace) {
    platform::View screen(Rect(0, 0, 320, 480));
    auto panel = std::make_shared<VornNoDataView>("暂无数据");
    screen.addSubview(panel);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->frame(), Rect(0, 0, 320, 366));
    EXPECT_TRUE(panel->backgroundColor().isClear());
    ASSERT_NE(panel->label(), nullptr);
    EXPECT_EQ(panel->label()->font(), platform::Font::boldSystemFont(22));
    EXPECT_EQ(panel->label()->textAlignment(), platform::TextAlignment::Center);

    panel->showInMain();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->frame(), Rect(0, 42, 320, 370));
    // In screen coordinates the label is centred across, (320 - 150) / 2 = 85, and lies 135 - 42 =
    // 93 points below the panel's top.
    EXPECT_EQ(panel->label()->convertRect(panel->label()->bounds(), &screen), Rect(85, 135, 150, 80));
    panel->hide();
    EXPECT_TRUE(panel->isHidden());
    panel->show();
    EXPECT_FALSE(panel->isHidden());
}

TEST(VornNoDataView, ALongTitleStaysOnOneLineAndIsCut) {
    VornNoDataView panel("No network, please try again later");
    panel.setTextColor(platform::Color::black());
    const auto lines = panel.label()->displayedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.front().ends_with("..."));
    // The cut text, dots included, has to fit the label's 150 points.
    EXPECT_LE(panel.label()->font().widthOf(lines.front()), 150);
    panel.setTextTitle("OK");
    EXPECT_EQ(panel.label()->displayedLines(), std::vector<std::string>{"OK"});
}

TEST(VornNoDataView, APlainPanelHasNoLabelAndIgnoresTexts) {
    // Built from a frame alone, the panel gets no label, so setting a title must cope with a null
    // one.
    VornNoDataView panel(Rect(0, 0, 10, 10));
    EXPECT_EQ(panel.label(), nullptr);
    panel.setTextTitle("ignored");
    EXPECT_TRUE(panel.subviews().empty());
}

}  // namespace
}  // namespace vorn
