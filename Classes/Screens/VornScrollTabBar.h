// A horizontally scrolling category bar: a strip of item buttons between two arrow buttons, with an
// underline that slides to the chosen item. Items are dictionaries whose "itemName" is the title. The
// chosen item is shown disabled; a tap, an arrow or the program's choice reports it to the delegate.
// Only the items in sight of the strip have a button (StripItemButtons.h): a server may send thousands.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Screens/StripItemButtons.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class VornScrollTabBar;

class VornScrollTabBarDelegate {
  public:
    virtual ~VornScrollTabBarDelegate() = default;
    virtual void scrollTabBar(VornScrollTabBar& bar, int index) = 0;
};

class VornScrollTabBar : public platform::View {
  public:
    static constexpr double kSlideSeconds = 0.2;

    explicit VornScrollTabBar(const platform::Rect& frame);
    std::string_view kind() const override { return "VornScrollTabBar"; }

    void setDelegate(std::weak_ptr<VornScrollTabBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<VornScrollTabBarDelegate> delegate() const { return delegate_.lock(); }

    // Replaces the items; nothing is chosen yet and the delegate is not told.
    void setDataSource(const platform::Dictionary& items);
    // The program's choice: scrolls the item into view and, unless it is chosen already, reports it.
    void setSelected(int index);

    // The buttons' actions.
    void buttonAction(platform::Button& button);
    void leftButtonAction();
    void rightButtonAction();

    int selectIndex() const { return selectIndex_; }
    std::size_t itemCount() const { return itemButtons_.count(); }
    // The buttons built for the items in sight, from left to right.
    const screens::ButtonList& buttons() const { return itemButtons_.built(); }
    // The item's button, built now when it was not; none past the items.
    platform::Button* buttonAt(std::size_t index) { return itemButtons_.buttonAt(index); }
    // The item of a built button.
    std::optional<std::size_t> indexOfButton(const platform::Button& button) const {
        return itemButtons_.indexOf(button);
    }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    // None before the first non-empty data source.
    platform::View* sliderView() const { return sliderView_.get(); }
    platform::Button& leftButton() const { return *leftButton_; }
    platform::Button& rightButton() const { return *rightButton_; }

  private:
    void initView();
    std::shared_ptr<platform::Button> makeArrow(double x, const char* picture,
                                                void (VornScrollTabBar::*action)());
    std::shared_ptr<platform::Button> makeItemButton(std::size_t index, const platform::Rect& frame);
    void slideUnder(std::size_t index);
    void scrollIntoView(std::size_t index);
    void choose(std::size_t index);

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::Button> leftButton_;
    std::shared_ptr<platform::Button> rightButton_;
    std::vector<std::string> titles_;
    screens::StripItemButtons itemButtons_;
    std::shared_ptr<platform::View> sliderView_;
    int selectIndex_ = 0;
    std::weak_ptr<VornScrollTabBarDelegate> delegate_;
};

}  // namespace vorn
