#include "Classes/Modules/FlexiForm/FlexiFormScreen.h"

#include "Classes/Modules/FlexiForm/FlexiFormSubmission.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormCheckBoxView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormRadioView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormTextViews.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormTitleView.h"
#include "Classes/Screens/FormMessageStore.h"
#include "Classes/Screens/PictureOrTitle.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::form {
namespace {

constexpr double kSpacing = 10;
constexpr double kSubmitHeight = 40;
// Room below the submit button, so that a field near the end can still be scrolled above the keyboard.
constexpr double kRoomBelowSubmit = 40 + 300;
constexpr const char* kShopLabel = "店铺";
constexpr screens::ButtonTitle kListTitle{"", "记录"};
// The photo check's text when the language table lacks its own.
constexpr const char* kPhotoMissingFallback = "%@不能为空";
// A form the server took that the device could not keep among the sent forms ("记录").
constexpr const char* kSentFormNotKeptText = "表单已提交，但未能保存到记录中";

void replaceSuffix(std::string& className, std::string_view suffix, std::string_view replacement) {
    className = platform::replaceAll(className, suffix, replacement);
}

}  // namespace

FlexiFormScreen::~FlexiFormScreen() {
    pictureUpload_.reset();
    for (const auto& view : flexiSendViewList_) {
        if (auto* text = dynamic_cast<VornFlexiFormTextInputView*>(view.get())) {
            text->input().setDelegate(nullptr);
        }
    }
    if (openSheet_) {
        openSheet_->setDatePickerDelegate(nullptr);
        if (auto* time = dynamic_cast<VornTimePicker*>(openSheet_.get())) {
            time->setTimePickerDelegate(nullptr);
        }
    }
}

void FlexiFormScreen::loadView() {
    VornBaseViewController::loadView();
    containerScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    submitButton_ = std::make_shared<platform::Button>(platform::ButtonType::Custom,
                                                       platform::Rect{10, kSpacing, 300, kSubmitHeight});
    submitButton_->setTag(kSubmitTag);
    submitButton_->setHidden(true);
    submitButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { submitButtonAction(); });
    containerScrollView_->addSubview(submitButton_);
    view()->addSubview(containerScrollView_);
}

void FlexiFormScreen::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    flexiList_.clear();
    flexiSendViewList_.clear();
    initView();
    initData();
}

std::string FlexiFormScreen::tabIdText() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

void FlexiFormScreen::initView() {
    const platform::Rect frame = containerScrollView_->frame();
    containerScrollView_->setFrame(
        {0, 0, frame.width(), getViewFrameHeight() - getTopMargin() - getBottomMargin()});
    submitButton_->setBackgroundImage(screens::skinImage("form-btn-submit.png"));
    submitButton_->setTitle(screens::languageText("SUBMIT_STRING"));
    listButton_ =
        std::make_shared<platform::Button>(platform::ButtonType::Custom, platform::Rect{0, 0, 32, 32});
    listButton_->setTag(kListButtonTag);
    screens::showPictureOrTitle(*listButton_, screens::skinImage("flexi-info-list.png"), kListTitle);
    listButton_->setShowsTouchWhenHighlighted(true);
    listButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { infoListButtonAction(); });
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(listButton_));
    // The form's uploads go under its own tag, so no other screen's upload result lands here.
    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, storedDescriptionKey(tabIdText()),
        screens::PictureUpload::Handlers{[](bool shown) { screens::postPickerShown(shown); },
                                         [this] { uploadStarted(); },
                                         [this](const Dictionary& reply, const platform::ImagePtr& picture) {
                                             uploadSucceeded(reply, picture);
                                         },
                                         [this](const Dictionary& reply) {
                                             uploadFailed(reply);
                                         }});
}

void FlexiFormScreen::initData() {
    const Dictionary& stored =
        VornLocalManager::sharedManager().getDataByKey(storedDescriptionKey(tabIdText()));
    if (stored.is_array()) {
        flexiList_.insert(flexiList_.end(), stored.begin(), stored.end());
    }
    if (!flexiList_.empty()) {
        createViewByFlexiList();
    } else {
        progressHUD()->show(screens::languageText("LOADING_STRING"));
    }
    sendRequest(
        kGetFormAction, {{"customizeTabId", tabIdText()}},
        [this](const Dictionary& reply) { takeDescription(reply); },
        [this](const platform::HttpError& /*error*/) {
            if (flexiList_.empty()) {
                progressHUD()->dismiss();
                screens::showLoadErrorAlert();
            }
        });
}

void FlexiFormScreen::takeDescription(const Dictionary& reply) {
    const std::string key = storedDescriptionKey(tabIdText());
    if (reply.is_array() || reply.is_null()) {
        // A missing reply removes the stored copy, so the next opening waits for the server.
        VornLocalManager::sharedManager().saveData(reply, key);
    } else {
        platform::logFormat("form %@: the description is not a list; the stored copy stays", tabIdText());
    }
    if (!flexiList_.empty()) {
        return;  // the form on display stays; a changed description shows at the next opening
    }
    if (reply.is_array()) {
        flexiList_.insert(flexiList_.end(), reply.begin(), reply.end());
    }
    createViewByFlexiList();
    progressHUD()->dismiss();
}

void FlexiFormScreen::createViewByFlexiList() {
    if (formBuilt_) {
        return;
    }
    formBuilt_ = true;
    std::vector<platform::View*> placed;
    for (const Dictionary& record : flexiList_) {
        if (const auto kind = fieldKindOf(record)) {
            placeField(record, *kind, placed);
        }
    }
    layOut(placed);
}

void FlexiFormScreen::placeField(const Dictionary& record, FieldKind kind,
                                 std::vector<platform::View*>& placed) {
    const platform::Rect frame{0, 0, VornFlexiFormBaseView::kViewWidth, 0};
    if (kind == kIntroButton) {
        if (groupView_) {
            groupView_->addRow(record);
            return;
        }
        groupView_ = std::make_shared<VornFlexiFormGroupView>(frame, record);
        groupView_->setDelegate(this);
        containerScrollView_->addSubview(groupView_);
        placed.push_back(groupView_.get());
        return;
    }
    if (kind == kIntroForm) {
        auto title = std::make_shared<VornFlexiFormTitleView>(frame, record, false);
        containerScrollView_->addSubview(title);
        placed.push_back(title.get());
        return;
    }
    auto field = makeFieldView(record, kind, fieldLayout(), this);
    if (auto* text = dynamic_cast<VornFlexiFormTextInputView*>(field.get())) {
        text->input().setDelegate(this);
    }
    if (kind == kText && shopName_ && field->title() == kShopLabel) {
        static_cast<VornFlexiFormFieldView&>(*field).contentField().setText(*shopName_);
        field->setSendValue(*shopName_);
    }
    field->setTag(kFieldTagBase + static_cast<int>(flexiSendViewList_.size()) + 1);
    containerScrollView_->addSubview(field);
    placed.push_back(field.get());
    flexiSendViewList_.push_back(std::move(field));
}

void FlexiFormScreen::layOut(const std::vector<platform::View*>& placed) {
    double y = kSpacing;
    for (platform::View* view : placed) {
        const platform::Rect frame = view->frame();
        view->setFrame({frame.x(), y, frame.width(), frame.height()});
        y += frame.height() + kSpacing;
    }
    if (flexiList_.empty()) {
        return;
    }
    const platform::Rect submit = submitButton_->frame();
    submitButton_->setFrame({submit.x(), y, submit.width(), submit.height()});
    submitButton_->setHidden(false);
    containerScrollView_->setContentSize({320, y + submit.height() + kRoomBelowSubmit});
}

// --- Text input ---------------------------------------------------------------------------------------

bool FlexiFormScreen::shouldBeginEditing(platform::TextInput& input) {
    if (const platform::View* field = input.superview()) {
        containerScrollView_->setContentOffset({0, field->frame().y() - kSpacing}, true);
    }
    return true;
}

void FlexiFormScreen::didBeginEditing(platform::TextInput& /*input*/) {}

bool FlexiFormScreen::shouldReturn(platform::TextInput& input) {
    if (dynamic_cast<platform::TextView*>(&input) == nullptr) {
        input.resignFirstResponder();
    }
    return true;
}

void FlexiFormScreen::didEndEditing(platform::TextInput& input) {
    if (auto* field = dynamic_cast<VornFlexiFormBaseView*>(input.superview())) {
        field->configureSendValue();
    }
    if (dynamic_cast<platform::TextView*>(&input) != nullptr && scrollsBackAfterTextArea()) {
        containerScrollView_->setContentOffset({0, 0}, true);
    }
}

void FlexiFormScreen::resignAllFirstResponderWithValue() {
    for (const auto& view : flexiSendViewList_) {
        view->resignTextArea();
    }
}

// --- Dates and times ----------------------------------------------------------------------------------

void FlexiFormScreen::vornFlexiFormDateView(VornFlexiFormDateView& view,
                                            const std::shared_ptr<VornDatePicker>& sheet) {
    resignAllFirstResponderWithValue();
    activeDatePick_ = &view;
    if (auto* time = dynamic_cast<VornTimePicker*>(sheet.get())) {
        time->setTimePickerDelegate(this);
    } else {
        sheet->setDatePickerDelegate(this);
    }
    openSheet_ = sheet;
    sheet->show();
}

void FlexiFormScreen::didSelected(platform::DatePicker& /*picker*/, Date date) {
    if (activeDatePick_ == nullptr) {
        return;
    }
    activeDatePick_->dateLabel().setText(platform::formatDate(date, activeDatePick_->valueFormat()));
    activeDatePick_->configureSendValue();
    activeDatePick_ = nullptr;
}

// --- Photos -------------------------------------------------------------------------------------------

void FlexiFormScreen::excuteTakePhotoAction(VornFlexiFormCameraView& view) {
    pickPhoto(view, platform::ImagePickerSource::Camera);
}

void FlexiFormScreen::excuteUploadPhotoAction(VornFlexiFormCameraView& view) {
    pickPhoto(view, platform::ImagePickerSource::PhotoLibrary);
}

void FlexiFormScreen::pickPhoto(VornFlexiFormCameraView& view, platform::ImagePickerSource source) {
    activeCamera_ = &view;
    resignAllFirstResponderWithValue();
    pictureUpload_->pickFrom(source);
}

void FlexiFormScreen::uploadStarted() {
    // A new pick cancels the upload still running: its field goes back to no picture.
    if (uploadingCamera_ != nullptr && uploadingCamera_ != activeCamera_) {
        uploadingCamera_->resetView();
    }
    uploadingCamera_ = activeCamera_;
    if (uploadingCamera_ != nullptr) {
        if (const auto& file = pictureUpload_->uploadFile()) {
            uploadingCamera_->photoImageView().setImage(platform::Image::fromFile(*file));
        }
    }
    progressHUD()->show(screens::languageText("WAITING_STRING"));
}

void FlexiFormScreen::uploadSucceeded(const Dictionary& reply, const platform::ImagePtr& picture) {
    if (platform::boolForKey(reply, "status") && uploadingCamera_ != nullptr) {
        selectFilePath_ = platform::stringForKey(reply, "url");
        selectPicture_ = picture;
        uploadingCamera_->setSendValue(*selectFilePath_);
        uploadingCamera_ = nullptr;
    } else {
        resetCamera();
    }
    progressHUD()->dismiss();
}

void FlexiFormScreen::uploadFailed(const Dictionary& reply) {
    resetCamera();
    progressHUD()->dismiss();
    progressHUD()->showError(screens::uploadFailureText(reply));
}

void FlexiFormScreen::resetCamera() {
    VornFlexiFormCameraView* camera = uploadingCamera_ != nullptr ? uploadingCamera_ : activeCamera_;
    if (camera != nullptr) {
        camera->resetView();
    }
    uploadingCamera_ = nullptr;
    activeCamera_ = nullptr;
    selectFilePath_.reset();
    selectPicture_.reset();
}

// --- Checks and submission ----------------------------------------------------------------------------

std::string FlexiFormScreen::cameraMessage(const VornFlexiFormCameraView& camera) const {
    // The blank a reset leaves counts as no picture.
    if (!camera.isRequiredValue() || (camera.sendValue() && !platform::isBlank(*camera.sendValue()))) {
        return {};
    }
    std::string pattern = screens::languageText("FLEXIFORM_CKECK_NOEMPTY");
    return platform::format(pattern.empty() ? std::string(kPhotoMissingFallback) : pattern, camera.title());
}

bool FlexiFormScreen::checkSendValueIsValidate() {
    for (const auto& view : flexiSendViewList_) {
        std::string message;
        if (const auto* camera = dynamic_cast<const VornFlexiFormCameraView*>(view.get())) {
            message = cameraMessage(*camera);
        } else if (dynamic_cast<VornFlexiFormRadioView*>(view.get()) != nullptr ||
                   dynamic_cast<VornFlexiFormCheckBoxView*>(view.get()) != nullptr) {
            message = view->isValidateChoseValue();
        } else if (dynamic_cast<VornFlexiFormDateView*>(view.get()) != nullptr) {
            message = view->isRequiredNullValue();
        } else {
            message = view->isValidateValue();
        }
        if (showAlertViewWithMessage(message)) {
            return false;
        }
    }
    return true;
}

bool FlexiFormScreen::showAlertViewWithMessage(const std::string& message) {
    if (message.empty()) {
        return false;
    }
    std::make_shared<platform::AlertView>(screens::languageText(checkAlertTitleKey()), message, nullptr,
                                          screens::languageText("CONFIRM_STRING"))
        ->show();
    return true;
}

void FlexiFormScreen::submitButtonAction() {
    resignAllFirstResponderWithValue();
    if (submitting_) {
        return;  // one submission at a time: a second tap would send the form twice
    }
    if (!checkSendValueIsValidate()) {
        return;
    }
    // A form sent now would go without the picture the user is waiting for.
    if (pictureUpload_->isUploading()) {
        screens::showMessageAlert("图片正在上传，请稍后提交");
        return;
    }
    submit();
}

void FlexiFormScreen::submit() {
    std::vector<std::pair<std::string, std::optional<std::string>>> fields;
    for (const auto& view : flexiSendViewList_) {
        fields.emplace_back(view->title(), view->sendValue());
    }
    const SentLists lists = buildSentLists(fields);
    const screens::ScreenContext& context = screens::ScreenContext::shared();
    const std::string projectId = context.projectInfo() && context.projectInfo()->projectID
                                      ? *context.projectInfo()->projectID
                                      : std::string();
    Dictionary params = {{"customizeTabId", tabIdText()},
                         {"projectId", projectId},
                         {"token", platform::format("%@_%@", context.deviceToken().value_or(""), projectId)},
                         {"fieldKey", lists.fieldKey},
                         {"fieldValue", lists.fieldValue}};
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    submitting_ = true;
    // The reply keeps the screen alive until it has run: an accepted form is recorded even when the
    // user has left the screen meanwhile.
    auto self = std::static_pointer_cast<FlexiFormScreen>(shared_from_this());
    VornJsonEngine::sharedEngine()->submitRequest(
        kSaveFormAction, &params,
        [self, lists](const Dictionary& reply) {
            self->takeSubmissionReply(reply, lists.fieldKey, lists.fieldValue);
        },
        [self](const platform::HttpError& error) {
            self->submitting_ = false;
            self->progressHUD()->dismiss();
            screens::showMessageAlert(screens::submitFailureText(error));
        });
}

void FlexiFormScreen::takeSubmissionReply(const Dictionary& reply, const std::string& fieldKey,
                                          const std::string& fieldValue) {
    submitting_ = false;
    if (!platform::boolForKey(reply, "isSuccess")) {
        progressHUD()->showError(screens::languageText("SUBMIT_FAIL"));
        return;
    }
    progressHUD()->showSuccess(screens::languageText("SUBMIT_SUCCESS"));
    keepSentPicture();
    resetForm();
    const std::string body = flexiSendViewList_.empty() ? std::string() : parseSendBody(fieldKey, fieldValue);
    if (body.empty()) {
        return;
    }
    screens::FormMessageStore* store = screens::ScreenContext::shared().formMessageStore();
    if (store == nullptr) {
        platform::logFormat("form %@: no store keeps sent forms on this device", tabIdText());
    } else if (!store->saveMessage(sentFormRecord(body, platform::stringForKey(reply, "id"), tabIdText()))) {
        // The server has the form; the list of sent forms will not show it.
        screens::showMessageAlert(kSentFormNotKeptText);
    }
}

// The sent form's detail shows the picture from the documents folder, under the name of its address.
void FlexiFormScreen::keepSentPicture() {
    if (!selectPicture_ || !selectFilePath_) {
        return;
    }
    const auto name = localPictureName(*selectFilePath_);
    const std::string data = selectPicture_->jpegData(1.0);
    platform::FileManager& files = platform::FileManager::defaultManager();
    if (!name || data.empty() ||
        !files.writeAtomically(platform::appendingPathComponent(files.documentsDirectory(), *name), data)) {
        platform::logFormat("form: the sent picture %@ was not kept", *selectFilePath_);
    }
    // Forgotten once sent: the next form does not carry this picture again.
    selectFilePath_.reset();
    selectPicture_.reset();
}

void FlexiFormScreen::resetForm() {
    for (const auto& view : flexiSendViewList_) {
        view->resetView();
    }
}

// --- Navigation ---------------------------------------------------------------------------------------

void FlexiFormScreen::infoListButtonAction() {
    resignAllFirstResponderWithValue();
    std::string className = formClassName();
    replaceSuffix(className, "ViewController", "Level2ViewController");
    const auto list = screens::createScreen(className);
    if (!list || navigationController() == nullptr) {
        return;
    }
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(list.get())) {
        receiver->setControllerInfo(controllerInfo());
    }
    navigationController()->pushViewController(list, true);
}

void FlexiFormScreen::appFlexiFormGroupViewAction(const Dictionary& record) {
    resignAllFirstResponderWithValue();
    std::string className = formClassName();
    replaceSuffix(className, "ViewController", "DetailViewController");
    const auto page = screens::createScreen(className);
    if (!page || navigationController() == nullptr) {
        return;
    }
    if (auto* receiver = dynamic_cast<DataInfoReceiver*>(page.get())) {
        receiver->setDataInfo(record);
    }
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(page.get())) {
        receiver->setControllerInfo(controllerInfo());
    }
    navigationController()->pushViewController(page, true);
}

void FlexiFormScreen::viewDidAppear(bool animated) {
    VornBaseViewController::viewDidAppear(animated);
    if (!platform::isBlank(sendDirectTabId())) {
        VornBaseViewController::setSendDirectTabId("");
        infoListButtonAction();
    }
}

void FlexiFormScreen::sendDirectly() {
    VornBaseViewController::setSendDirectTabId("");
    infoListButtonAction();
}

}  // namespace vorn::form
