// The map view of a callout anchor: it stands above its coordinate and carries a bubble (its pop
// view) in its content view, taking the bubble's size.
#pragma once

#include <memory>

#include "Platform/Sdk/AnnotationView.h"

namespace vorn {

class CallOutAnnotationView final : public platform::AnnotationView {
  public:
    static constexpr platform::Size kInitialSize{240, 80};
    static constexpr double kContentInset = 15;
    static constexpr double kContentTop = 5;
    static constexpr double kHeightAboveCoordinate = 65;

    explicit CallOutAnnotationView(std::shared_ptr<platform::MapAnnotation> annotation);

    std::string_view kind() const override { return "CallOutAnnotationView"; }

    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::View>& popView() const { return popView_; }
    void setPopView(std::shared_ptr<platform::View> view) { popView_ = std::move(view); }
    // Takes the pop view's size (keeping the origin); the content view fills the view and the pop view
    // sits in its middle, 5 points lower.
    void resetPosition();

  private:
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> popView_;
};

}  // namespace vorn
