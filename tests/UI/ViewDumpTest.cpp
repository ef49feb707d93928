#include "Platform/UI/Button.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewDump.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

class SmallScreen final : public ViewController {
  public:
    void viewDidLoad() override {
        setTitle("Shop");
        auto logo = std::make_shared<ImageView>(Rect(10, 10, 60, 60));
        logo->setImage(GraphicsContext({60, 60}, false, 1).makeImage()->withName("logo.png"));
        auto name = std::make_shared<Label>(Rect(80, 10, 200, 20));
        name->setText("Green \"tea\"");
        auto hidden = std::make_shared<Label>(Rect(80, 40, 200, 20));
        hidden->setText("not shown");
        hidden->setHidden(true);
        auto buy = std::make_shared<Button>(Rect(80, 60, 100, 30.5));
        buy->setTitle("Buy");
        buy->setTag(101);
        for (const auto& view : std::vector<std::shared_ptr<View>>{logo, name, hidden, buy}) {
            view->setTag(view->tag());
            this->view()->addSubview(view);
        }
    }
};

using ViewDumpTest = testing::UiTest;

TEST_F(ViewDumpTest, DumpsTheVisibleTreeOfASmallScreen) {
    auto navigation = std::make_shared<NavigationController>(std::make_shared<SmallScreen>());
    const auto window = showInKeyWindow(navigation);
    EXPECT_EQ(dumpKeyWindow(),
              "Window (0,0,320,480)\n"
              "  View (0,0,320,480)\n"
              "    View (0,64,320,416)\n"
              "      ImageView (10,10,60,60) [logo.png]\n"
              "      Label (80,10,200,20) \"Green \\\"tea\\\"\"\n"
              "      Button (80,60,100,30.5) \"Buy\" #101\n"
              "    NavigationBar (0,20,320,44)\n"
              "      Label (60,0,200,44) \"Shop\"\n");
}

TEST_F(ViewDumpTest, LookupsFindVisibleViewsOnly) {
    const auto window = showInKeyWindow(std::make_shared<SmallScreen>());
    EXPECT_EQ(findViewByText(*window, "Buy")->tag(), 101);
    EXPECT_EQ(findViewByTag(*window, 101)->kind(), "Button");
    EXPECT_EQ(findViewByText(*window, "not shown"), nullptr);
    EXPECT_EQ(findViewsByKind(*window, "Label").size(), 1u);
}

}  // namespace
}  // namespace vorn::platform
