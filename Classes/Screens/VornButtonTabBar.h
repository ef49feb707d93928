// A category strip of equal 80-point buttons, one per item (titled by its "Title"), scrolling
// sideways. The chosen button is shown disabled; a tap or the program's choice reports it.
#pragma once

#include <memory>

#include "Classes/Screens/CategoryBarLook.h"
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

    // Rebuilds the strip; the list itself is not kept. The chosen index stays as it was.
    void setDataSource(const platform::Dictionary& items);
    // Chooses item `index` and reports it, even when it was chosen already.
    void setSelected(int index);
    void buttonAction(platform::Button& button);

    int selectIndex() const { return selectIndex_; }
    const screens::ButtonList& buttons() const { return buttons_; }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }

  private:
    void initView();
    void choose(const platform::Button& button);

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    screens::ButtonList buttons_;
    int selectIndex_ = 0;
    std::weak_ptr<VornButtonTabBarDelegate> delegate_;
};

}  // namespace vorn
