// The form screen of both layouts: it reads the form the server describes for its tab (the stored copy at
// once, the server's reply the next time), builds one view per field, takes and uploads photos, checks the
// fields, sends the form and keeps each accepted form as a sent-form record. The layouts differ only in
// where titles stand, in the title of the check alert, and in the form scrolling back to its top when a
// text area is done.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Modules/FlexiForm/FlexiFormFields.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormCameraView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormDateView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormGroupView.h"
#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::form {

class FlexiFormScreen : public VornBaseViewController,
                        public ShopNameReceiver,
                        public VornFlexiFormDelegate,
                        public VornDatePickerDelegate,
                        public VornTimePickerDelegate,
                        private platform::TextInputDelegate {
  public:
    static constexpr int kSubmitTag = 901;
    static constexpr int kListButtonTag = 902;
    // The fields carry tags from 1001 in form order, so that a person at the console can reach them.
    static constexpr int kFieldTagBase = 1000;

    ~FlexiFormScreen() override;

    void setShopName(const std::string& shopName) override { shopName_ = shopName; }
    const std::optional<std::string>& shopName() const { return shopName_; }
    void setSendDirectTabId(const std::string& tabId) override {
        VornBaseViewController::setSendDirectTabId(tabId);
    }
    void sendDirectly() override;

    const std::vector<Dictionary>& flexiList() const { return flexiList_; }
    void setFlexiList(std::vector<Dictionary> list) { flexiList_ = std::move(list); }
    const std::vector<std::shared_ptr<VornFlexiFormBaseView>>& flexiSendViewList() const {
        return flexiSendViewList_;
    }
    VornFlexiFormGroupView* groupView() const { return groupView_.get(); }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::Button& submitButton() const { return *submitButton_; }
    platform::Button& listButton() const { return *listButton_; }
    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }
    bool isSubmitting() const { return submitting_; }
    screens::PictureUpload* pictureFlow() const { return pictureUpload_.get(); }

    void submitButtonAction();
    void infoListButtonAction();
    // Ends the editing of every text field, so that a value being typed is taken first.
    void resignAllFirstResponderWithValue();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // What the field views ask of the screen.
    void vornFlexiFormRadioViewAction() override { resignAllFirstResponderWithValue(); }
    void vornFlexiFormCheckBoxViewAction() override { resignAllFirstResponderWithValue(); }
    void vornFlexiFormDateView(VornFlexiFormDateView& view,
                               const std::shared_ptr<VornDatePicker>& sheet) override;
    void excuteTakePhotoAction(VornFlexiFormCameraView& view) override;
    void excuteUploadPhotoAction(VornFlexiFormCameraView& view) override;
    void appFlexiFormGroupViewAction(const Dictionary& record) override;
    // The date or time sheet's choice, written into the field that opened it.
    void didSelected(platform::DatePicker& picker, Date date) override;

  protected:
    FlexiFormScreen() = default;
    // Where each kind's title stands.
    virtual FieldLayout fieldLayout() const = 0;
    // The language key of the check alert's title.
    virtual std::string_view checkAlertTitleKey() const = 0;
    // Whether the form returns to its top when a text area's editing ends.
    virtual bool scrollsBackAfterTextArea() const = 0;
    // The class name the sent list's and the intro page's names are formed from.
    virtual std::string formClassName() const = 0;

  private:
    void initView();
    void initData();
    void takeDescription(const Dictionary& reply);
    void createViewByFlexiList();
    void placeField(const Dictionary& record, FieldKind kind, std::vector<platform::View*>& placed);
    void layOut(const std::vector<platform::View*>& placed);
    std::string tabIdText() const;

    void pickPhoto(VornFlexiFormCameraView& view, platform::ImagePickerSource source);
    void uploadStarted();
    void uploadSucceeded(const Dictionary& reply, const platform::ImagePtr& picture);
    void uploadFailed(const Dictionary& reply);
    void resetCamera();

    // The first field's message, shown in an alert; true when every field passed.
    bool checkSendValueIsValidate();
    std::string cameraMessage(const VornFlexiFormCameraView& camera) const;
    bool showAlertViewWithMessage(const std::string& message);
    void submit();
    void takeSubmissionReply(const Dictionary& reply, const std::string& fieldKey,
                             const std::string& fieldValue);
    void keepSentPicture();
    void resetForm();

    bool shouldBeginEditing(platform::TextInput& input) override;
    void didBeginEditing(platform::TextInput& input) override;
    bool shouldReturn(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;

    std::vector<Dictionary> flexiList_;
    std::vector<std::shared_ptr<VornFlexiFormBaseView>> flexiSendViewList_;
    std::shared_ptr<VornFlexiFormGroupView> groupView_;
    std::optional<std::string> shopName_;
    bool formBuilt_ = false;
    bool submitting_ = false;

    // The photo field whose picker is open, and the one whose picture is uploading.
    VornFlexiFormCameraView* activeCamera_ = nullptr;
    VornFlexiFormCameraView* uploadingCamera_ = nullptr;
    std::optional<std::string> selectFilePath_;
    platform::ImagePtr selectPicture_;
    VornFlexiFormDateView* activeDatePick_ = nullptr;
    std::shared_ptr<VornDatePicker> openSheet_;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::Button> submitButton_;
    std::shared_ptr<platform::Button> listButton_;
};

class Flexi_FormLayout1ViewController final : public FlexiFormScreen {
  protected:
    FieldLayout fieldLayout() const override { return {kTitleLeft, kTitleLeft}; }
    std::string_view checkAlertTitleKey() const override { return "TIP_STRING"; }
    bool scrollsBackAfterTextArea() const override { return false; }
    std::string formClassName() const override { return "Flexi_FormLayout1ViewController"; }
};

class Flexi_FormLayout2ViewController final : public FlexiFormScreen {
  protected:
    FieldLayout fieldLayout() const override { return {kTitleLeft, kTitleAbove}; }
    std::string_view checkAlertTitleKey() const override { return "SUBMIT_STRING"; }
    bool scrollsBackAfterTextArea() const override { return true; }
    std::string formClassName() const override { return "Flexi_FormLayout2ViewController"; }
};

}  // namespace vorn::form
