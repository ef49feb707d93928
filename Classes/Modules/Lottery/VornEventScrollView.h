// The scroll view that holds the scratch card: touches that start on a listed view (the card, the tabs)
// go to that view and never turn into scrolling; touches on any other content view are not delivered to
// it, so the page scrolls instead.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TouchResponder.h"

namespace vorn {

class VornEventScrollView : public platform::ScrollView, public platform::ContentTouchPolicy {
  public:
    using ScrollView::ScrollView;

    void addEndEventView(const std::shared_ptr<platform::View>& view) { endEventList_.push_back(view); }

    // A touch on a listed view (or inside one) reaches it; one on anything else does not.
    bool touchesShouldBegin(platform::View& contentView) override { return isListed(contentView); }
    // A touch on a listed view never becomes a scroll.
    bool touchesShouldCancelInContentView(platform::View& contentView) override {
        return !isListed(contentView);
    }

  private:
    bool isListed(const platform::View& contentView) const;

    std::vector<std::weak_ptr<platform::View>> endEventList_;
};

}  // namespace vorn
