// What a screen shows in the bars of its containers: the navigation item (title, title view, left,
// right and back items) and the tab-bar item (title, pictures, badge).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

// An item carries a title, a picture or a custom view, depending on the constructor used. Its
// setters tell nobody: the change handler belongs to NavigationItem, and changing an item already
// placed there does not run it.
class BarButtonItem {
  public:
    using Action = std::function<void(BarButtonItem&)>;

    BarButtonItem() = default;
    BarButtonItem(std::string title, Action action) : title_(std::move(title)), action_(std::move(action)) {}
    BarButtonItem(ImagePtr image, Action action) : image_(std::move(image)), action_(std::move(action)) {}
    // Explicit, so that a view pointer does not silently become a bar item. No action is stored on
    // this path, so trigger() does nothing for such an item.
    explicit BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const ImagePtr& image() const { return image_; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void trigger();

  private:
    std::string title_;
    ImagePtr image_;
    std::shared_ptr<View> customView_;
    // Set by the constructors alone; empty in a default-built item and in one made from a custom
    // view.
    Action action_;
    bool enabled_ = true;
    int tag_ = 0;
};

// Holds the items by shared pointer, and a null pointer means the slot is empty. Replacing an item
// notifies the handler, while editing the item it points to does not.
class NavigationItem {
  public:
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);
    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    // What the next screen's back button shows for this one.
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

    // The navigation bar showing this item redraws itself on changes.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  private:
    // Const because it touches no field and only calls the handler, if there is one.
    void changed() const;

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<BarButtonItem> left_;
    std::shared_ptr<BarButtonItem> right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
    // One handler at a time: setting another replaces it, and an empty function disconnects it.
    // Whatever the handler captures must stay valid until then.
    std::function<void()> changed_;
};

// Plain data without a change handler, so whoever edits a field must also see to it that the bar
// shows the change.
struct TabBarItem {
    std::string title;
    ImagePtr image;
    ImagePtr selectedImage;
    std::string badgeValue;
    int tag = 0;
};

}  // namespace vorn::platform
