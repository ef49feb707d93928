// Tab-bar controllers: one screen per tab under a tab bar of buttons; the delegate may refuse a
// selection and hears each one made by a tap.
#pragma once

#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

class NavigationController;
class TabBarController;

class TabBarControllerDelegate {
  public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController& /*tabs*/, ViewController& /*controller*/) {
        return true;
    }
    virtual void didSelectViewController(TabBarController& /*tabs*/, ViewController& /*controller*/) {}
};

// The bar: one button per tab, showing the tab item's title, picture and badge.
class TabBar : public View {
  public:
    static constexpr double kHeight = 49;

    explicit TabBar(const Rect& frame) : View(frame) { setBackgroundColor(Color::white(0.1)); }
    std::string_view kind() const override { return "TabBar"; }

    void setBackgroundImage(ImagePtr image) { backgroundImage_ = std::move(image); }
    const ImagePtr& backgroundImage() const { return backgroundImage_; }
    std::string pictureName() const override {
        return backgroundImage_ ? backgroundImage_->name() : std::string();
    }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

    void showItems(const std::vector<TabBarItem*>& items, std::size_t selected,
                   std::function<void(std::size_t)> tapped);

  private:
    ImagePtr backgroundImage_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

class TabBarController : public ViewController {
  public:
    TabBarController();

    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    std::size_t selectedIndex() const { return selected_; }
    // Selecting in code tells the delegate nothing, as on the platform.
    void setSelectedIndex(std::size_t index);
    ViewController* selectedViewController() const;

    TabBar& tabBar() { return *bar_; }
    bool isTabBarHidden() const { return barHidden_; }
    void setTabBarHidden(bool hidden);
    // A tab's navigation stack changed, or another tab was chosen: while the shown stack holds a screen
    // that hides the bottom bar when pushed, the bar is out of sight.
    void followStack(const NavigationController& navigation);
    // Touch delivery: a tap on a tab's button.
    void tapTab(std::size_t index);

    void setDelegate(TabBarControllerDelegate* delegate) { delegate_ = delegate; }
    TabBarControllerDelegate* delegate() const { return delegate_; }

    Rect contentFrame() const;
    void loadView() override;

  protected:
    std::vector<ViewController*> appearanceChildren() const override;
    // The bar goes out of sight, or comes back, for the screens of the shown stack; a container with a bar
    // of its own hides that one instead.
    virtual void bottomBarHiddenByScreens(bool hidden) { setTabBarHidden(hidden); }

  private:
    void show(std::size_t index);
    void refreshBar();

    std::vector<std::shared_ptr<ViewController>> tabs_;
    std::size_t selected_ = 0;
    std::shared_ptr<TabBar> bar_;
    bool barHidden_ = false;
    bool barHiddenByScreens_ = false;
    TabBarControllerDelegate* delegate_ = nullptr;
};

}  // namespace vorn::platform
