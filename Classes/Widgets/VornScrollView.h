// A scroll view that hands the raw touches a finger makes on it to a touch delegate; scrolling and
// zooming go on as for any scroll view.
#pragma once

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TouchResponder.h"

namespace vorn {

class VornScrollView;

class VornScrollViewDelegate {
  public:
    virtual ~VornScrollViewDelegate() = default;
    virtual void vornScrollViewDidTouchBegin(VornScrollView& /*view*/) {}
    virtual void vornScrollViewDidTouchMove(VornScrollView& /*view*/) {}
    virtual void vornScrollViewDidTouchEnd(VornScrollView& /*view*/) {}
    virtual void vornScrollViewDidTouchCancel(VornScrollView& /*view*/) {}
};

class VornScrollView : public platform::ScrollView, public platform::TouchResponder {
  public:
    using ScrollView::ScrollView;

    // Not retained: the owner clears it before it goes.
    void setVornScrollViewDelegate(VornScrollViewDelegate* delegate) { touchDelegate_ = delegate; }
    VornScrollViewDelegate* vornScrollViewDelegate() const { return touchDelegate_; }

    void touchesBegan() override;
    void touchesMoved() override;
    void touchesEnded() override;
    void touchesCancelled() override;

  private:
    VornScrollViewDelegate* touchDelegate_ = nullptr;
};

}  // namespace vorn
