// The item buttons of a sideways-scrolling category strip, built only for the items in sight. Each
// item's frame is kept without a view; as the strip scrolls, the buttons of the items within its
// visible width, and as much again on either side (so a flick finds them ready), are made and the
// others dropped. A server's list of thousands of categories thus costs a few dozen views, not a
// view per category.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/Screens/CategoryBarLook.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::screens {

class StripItemButtons : private platform::ScrollViewDelegate {
  public:
    // Makes the button of item `index` at `frame`; the strip adds it.
    using MakeButton =
        std::function<std::shared_ptr<platform::Button>(std::size_t index, const platform::Rect& frame)>;

    // Follows the strip's scrolling as its delegate.
    StripItemButtons(std::shared_ptr<platform::ScrollView> strip, MakeButton makeButton);
    ~StripItemButtons() override;
    StripItemButtons(const StripItemButtons&) = delete;
    StripItemButtons& operator=(const StripItemButtons&) = delete;

    // Drops every button and nothing is chosen; takes the new items' frames, from left to right, sizes
    // the strip's content to them at `contentHeight`, and builds the buttons in sight.
    void setItems(std::vector<platform::Rect> frames, double contentHeight);

    std::size_t count() const { return frames_.size(); }
    const platform::Rect& frameAt(std::size_t index) const { return frames_.at(index); }
    // The item's button, built now when it was not (it goes again once the strip scrolls away from
    // it); none past the items.
    platform::Button* buttonAt(std::size_t index);
    // The buttons built, from left to right.
    const ButtonList& built() const { return built_; }
    // The item of a built button; none for any other button.
    std::optional<std::size_t> indexOf(const platform::Button& button) const;

    // Shows item `index` chosen (none: no item) on its button, now or whenever it is built; every other
    // button enabled.
    void markChosen(std::optional<std::size_t> index);
    std::optional<std::size_t> chosen() const { return chosen_; }

  private:
    void didScroll(platform::ScrollView& /*scrollView*/) override { followSight(); }
    void didEndScrollingAnimation(platform::ScrollView& /*scrollView*/) override { followSight(); }
    // Drops the buttons out of sight and builds the missing ones in sight.
    void followSight();
    void dropAll();
    void build(std::size_t index);

    std::shared_ptr<platform::ScrollView> strip_;
    MakeButton makeButton_;
    std::vector<platform::Rect> frames_;
    // Parallel lists, in the order of the items.
    ButtonList built_;
    std::vector<std::size_t> builtIndexes_;
    std::optional<std::size_t> chosen_;
};

}  // namespace vorn::screens
