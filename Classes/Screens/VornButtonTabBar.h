// A category strip of equal 80-point buttons, one per item (titled by its "Title"), scrolling
// sideways. The chosen button is shown disabled; a tap or the program's choice reports it. Only the
// items in sight of the strip have a button (StripItemButtons.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Screens/StripItemButtons.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class VornButtonTabBar;

class VornButtonTabBarDelegate {
  public:
    virtual ~VornButtonTabBarDelegate() = default;
    virtual void vornButtonTabBar(VornButtonTabBar& bar, int index) = 0;
};

class VornButtonTabBar : public platform::View {
  public:
    static constexpr int kFirstItemTag = 100;

    explicit VornButtonTabBar(const platform::Rect& frame);
    std::string_view kind() const override { return "VornButtonTabBar"; }

    void setDelegate(std::weak_ptr<VornButtonTabBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<VornButtonTabBarDelegate> delegate() const { return delegate_.lock(); }

    // Replaces the items (only their titles are kept); no button shows chosen, but the chosen index
    // stays as it was.
    void setDataSource(const platform::Dictionary& items);
    // Chooses item `index` and reports it, even when it was chosen already.
    void setSelected(int index);
    void buttonAction(platform::Button& button);

    int selectIndex() const { return selectIndex_; }
    std::size_t itemCount() const { return itemButtons_.count(); }
    // The buttons built for the items in sight, from left to right.
    const screens::ButtonList& buttons() const { return itemButtons_.built(); }
    // The item's button, built now when it was not; none past the items.
    platform::Button* buttonAt(std::size_t index) { return itemButtons_.buttonAt(index); }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }

  private:
    void initView();
    std::shared_ptr<platform::Button> makeItemButton(std::size_t index, const platform::Rect& frame);
    void choose(std::size_t index);

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::vector<std::string> titles_;
    screens::StripItemButtons itemButtons_;
    int selectIndex_ = 0;
    std::weak_ptr<VornButtonTabBarDelegate> delegate_;
};

}  // namespace vorn
