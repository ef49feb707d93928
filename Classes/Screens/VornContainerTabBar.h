// A category strip of fixed 69-point buttons: "全部" (all), then the first three items (titled by
// their "itemName"), and a list button at the right edge that takes touches only while there are
// items. Every tap is reported with the button's tag - 100, so the list button reports 1000.
#pragma once

#include <memory>

#include "Classes/Screens/CategoryBarLook.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ImageView.h"

namespace vorn {

class VornContainerTabBar;

class VornContainerTabBarDelegate {
  public:
    virtual ~VornContainerTabBarDelegate() = default;
    virtual void appContainerTabBar(VornContainerTabBar& bar, int index) = 0;
};

class VornContainerTabBar : public platform::View {
  public:
    static constexpr int kAllTag = 100;
    static constexpr int kListTag = 1100;
    static constexpr std::size_t kMostItems = 3;

    explicit VornContainerTabBar(const platform::Rect& frame);
    std::string_view kind() const override { return "VornContainerTabBar"; }

    void setDelegate(std::weak_ptr<VornContainerTabBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<VornContainerTabBarDelegate> delegate() const { return delegate_.lock(); }

    // Replaces the item buttons; "全部" and the list button stay.
    void setDataSource(const platform::Dictionary& items);
    void setSelected(int index);
    void buttonAction(platform::Button& button);

    int selectIndex() const { return selectIndex_; }
    // "全部", the list button, then the item buttons.
    const screens::ButtonList& buttons() const { return buttons_; }
    platform::Button& rightButton() const { return *rightButton_; }

  private:
    void initView();
    std::shared_ptr<platform::Button> makeButton(const platform::Rect& frame, std::string title, int tag);
    void removeItemButtons();
    void markTag(int tag);
    void report(int index);

    screens::ButtonList buttons_;
    std::shared_ptr<platform::Button> rightButton_;
    int selectIndex_ = 0;
    std::weak_ptr<VornContainerTabBarDelegate> delegate_;
};

}  // namespace vorn
