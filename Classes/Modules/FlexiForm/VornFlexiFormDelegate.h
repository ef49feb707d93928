// What the field views of a form tell the form screen that holds them. Each view knows only the part it
// needs; the form screen answers all of them. Delegates are not owned: the screen clears them before it
// goes.
#pragma once

#include <memory>

#include "Classes/Widgets/VornDatePicker.h"
#include "Platform/Foundation/Value.h"

namespace vorn::form {

class VornFlexiFormDateView;
class VornFlexiFormCameraView;

class VornFlexiFormRadioViewDelegate {
  public:
    virtual ~VornFlexiFormRadioViewDelegate() = default;
    // An option or the list button was tapped, before anything else happens.
    virtual void vornFlexiFormRadioViewAction() = 0;
};

class VornFlexiFormCheckBoxViewDelegate {
  public:
    virtual ~VornFlexiFormCheckBoxViewDelegate() = default;
    // An option was tapped, before it toggles.
    virtual void vornFlexiFormCheckBoxViewAction() = 0;
};

class VornFlexiFormPhotoViewDelegate {
  public:
    virtual ~VornFlexiFormPhotoViewDelegate() = default;
    virtual void excuteTakePhotoAction(VornFlexiFormCameraView& view) = 0;
    virtual void excuteUploadPhotoAction(VornFlexiFormCameraView& view) = 0;
};

class VornFlexiFormGroupViewDelegate {
  public:
    virtual ~VornFlexiFormGroupViewDelegate() = default;
    // The tapped row's field record.
    virtual void appFlexiFormGroupViewAction(const platform::Dictionary& record) = 0;
};

class VornFlexiFormDateViewDelegate {
  public:
    virtual ~VornFlexiFormDateViewDelegate() = default;
    // The date view was tapped and prepared its sheet (a VornTimePicker in time mode).
    virtual void vornFlexiFormDateView(VornFlexiFormDateView& view,
                                       const std::shared_ptr<VornDatePicker>& sheet) = 0;
};

// Everything a form screen answers for the views it builds.
class VornFlexiFormDelegate : public VornFlexiFormRadioViewDelegate,
                              public VornFlexiFormCheckBoxViewDelegate,
                              public VornFlexiFormDateViewDelegate,
                              public VornFlexiFormPhotoViewDelegate,
                              public VornFlexiFormGroupViewDelegate {};

}  // namespace vorn::form
