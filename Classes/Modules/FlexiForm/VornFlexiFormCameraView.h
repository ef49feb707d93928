// A photo field: the picture (a placeholder until one is picked) and two buttons, take a photo and pick
// one from the album. The view only asks: the form screen takes or picks the photo, shows it here,
// uploads it, and sets the picture's address as the value.
#pragma once

#include <memory>

#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace vorn::form {

class VornFlexiFormCameraView final : public VornFlexiFormBaseView {
  public:
    static std::shared_ptr<VornFlexiFormCameraView> create(const Dictionary& record,
                                                           std::int32_t titlePosition);
    explicit VornFlexiFormCameraView(std::int32_t titlePosition) : VornFlexiFormBaseView(titlePosition) {}

    // The placeholder again; the value becomes one blank.
    void resetView() override;
    void setDelegate(VornFlexiFormPhotoViewDelegate* delegate) { delegate_ = delegate; }

    platform::ImageView& photoImageView() const { return *photoImageView_; }
    platform::Button& takeButton() const { return *takeButton_; }
    platform::Button& uploadButton() const { return *uploadButton_; }

  private:
    void createViews();
    std::shared_ptr<platform::Button> makeButton(const platform::Rect& frame, const char* title,
                                                 const char* picture);

    std::shared_ptr<platform::ImageView> photoImageView_;
    std::shared_ptr<platform::Button> takeButton_;
    std::shared_ptr<platform::Button> uploadButton_;
    VornFlexiFormPhotoViewDelegate* delegate_ = nullptr;
};

}  // namespace vorn::form
