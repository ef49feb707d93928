// The visible tab bar of the tab-bar container: one item per tab (selected-state background, icon, tap
// area and title) laid out for a 320-point screen from the tab entries and the project's skin. A tap
// passes the login gate, posts "ClickTab", marks the item and tells the delegate which tab to show.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Vornia_Foundation/Config/BarParams.h"
#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBarController.h"

namespace vorn {

class VornTabBarDelegate {
  public:
    virtual ~VornTabBarDelegate() = default;
    virtual void selectedTabBarButtonAtIndex(int index) = 0;
};

class VornTabBar : public platform::ScrollView {
  public:
    static constexpr int kBackgroundTag = 9999;
    static constexpr int kFirstTapTag = 999;

    VornTabBar(const platform::Rect& frame, VornTabBarDelegate* delegate);
    std::string_view kind() const override { return "VornTabBar"; }

    const ControllerInfoList& tabControllersInfo() const { return tabControllersInfo_; }
    void setTabControllersInfo(const ControllerInfoList& entries) { tabControllersInfo_ = entries; }
    // Its list of screens gives the number of tabs. Not owned.
    void setTabBarController(platform::TabBarController* controller) { tabBarController_ = controller; }
    void setTabBarDelegate(VornTabBarDelegate* delegate) { tabBarDelegate_ = delegate; }

    // Builds one item per screen of the tab-bar controller.
    void setDisplay();
    void setBackgroundImage(platform::ImagePtr image);
    void setLeftPadding(int padding);

    // A selection through the bar: the login gate, "ClickTab" (index + 999), then the marking.
    void tabBarSelected(int index);
    // The marking and the delegate call alone.
    void tabBarSelected(int index, bool animating);

    const std::vector<std::shared_ptr<platform::Button>>& tabButtons() const { return tabButtons_; }
    const std::vector<std::shared_ptr<platform::Button>>& tabSelectedButtons() const {
        return tabSelectedButtons_;
    }
    const std::vector<std::shared_ptr<platform::Label>>& tabTitleLabels() const { return tabTitleLabels_; }
    const std::vector<std::shared_ptr<platform::Button>>& tapButtons() const { return tapButtons_; }

  private:
    void addPaddingButtons(double padding, double height);
    void addItem(std::size_t index, const std::vector<IconPair>& icons, double left, double width,
                 double height);

    ControllerInfoList tabControllersInfo_;
    std::vector<std::shared_ptr<platform::Button>> tabButtons_;
    std::vector<std::shared_ptr<platform::Button>> tabSelectedButtons_;
    std::vector<std::shared_ptr<platform::Label>> tabTitleLabels_;
    std::vector<std::shared_ptr<platform::Button>> tapButtons_;
    std::shared_ptr<platform::Button> background_;
    std::shared_ptr<platform::ImageView> moveButton_;
    VornTabBarDelegate* tabBarDelegate_ = nullptr;
    platform::TabBarController* tabBarController_ = nullptr;
};

}  // namespace vorn
