/*
 * Builds a form for a supply or buy post, checks what was entered and sends it to the server.
 * loadView creates the widgets, and viewDidLoad then finishes them through initView, which also
 * creates the picture flow, so the button actions rely on both having run. A picked picture is
 * uploaded on its own, ahead of the post; its address waits in selectFilePath_ until sendPost adds
 * it to the request. Submitting runs from submitButtonAction through the form check and the upload
 * check to sendPost, and the reply ends in didSend, which empties the form on success.
 */
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1PublicInfoViewController.h"

#include "Classes/Modules/SupplyDemand/PostFormCheck.h"
#include "Classes/Modules/SupplyDemand/PostScreenNames.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"

namespace vorn::supplydemand {
namespace {

// The form's own layout, one framed row under another in a scroll view 700 points tall; the picture and
// "提交" share the last row, so that the whole form shows above a tab bar on the smallest screen.
const platform::Rect kTopFrame{10, 10, 300, 36};
// Each row starts 10 points below the end of the one above: the type row ends at 10 + 36 = 46, so
// this one starts at 56, the next at 56 + 36 + 10 = 102 and the text at 148. A change to one
// height means moving the rows after it.
const platform::Rect kTitleRowFrame{10, 56, 300, 36};
const platform::Rect kMobileRowFrame{10, 102, 300, 36};
const platform::Rect kContentRowFrame{10, 148, 300, 120};
const platform::Rect kPictureFrame{10, 278, 80, 80};
// Centred on the picture beside it: 298 + 40 / 2 and 278 + 80 / 2 are both 318. Its right edge,
// 100 + 210 = 310, lines up with that of the rows.
const platform::Rect kSubmitFrame{100, 298, 210, 40};
// Leaves 5 points at the sides and 3 above and below inside a 300 by 36 row.
const platform::Rect kInsetFrame{5, 3, 290, 30};
constexpr double kFormHeight = 700;
constexpr double kEditingLift = 60;
constexpr double kEditingThreshold = 100;
constexpr const char* kAddPicture = "add_button.png";

// The input's frame is relative to the row, which is why one inset frame can serve both
// single-line fields.
std::shared_ptr<platform::View> framedRow(const platform::Rect& frame,
                                          const std::shared_ptr<platform::View>& input,
                                          const platform::Color& border) {
    auto row = std::make_shared<platform::View>(frame);
    row->setCornerRadius(3);
    row->setBorderColor(border);
    row->setBorderWidth(0.5);
    row->addSubview(input);
    return row;
}

void showAlert(const FormProblem& problem) {
    std::make_shared<platform::AlertView>(problem.title, problem.message, nullptr,
                                          screens::languageText("CONFIRM_STRING"))
        ->show();
}

// Takes a pointer to member so that one null check covers each project field. Without a project
// the result is an empty string, so the request still carries the key.
std::string projectText(Text ProjectInfo::*field) {
    const std::shared_ptr<ProjectInfo>& project = screens::ScreenContext::shared().projectInfo();
    return project ? textOrEmpty((*project).*field) : std::string();
}

}  // namespace

QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::
    QuonPhoto_Info_Post_TabLayout1PublicInfoViewController() {
    setTitle("发布信息");
}

QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::
    ~QuonPhoto_Info_Post_TabLayout1PublicInfoViewController() {
    // The inputs are null if loadView never ran, hence the checks. They are shared objects that
    // may outlive this controller, and a delegate left set would then point at a destroyed object.
    for (const auto& input : {titleField_, mobileField_}) {
        if (input) {
            input->setDelegate(nullptr);
        }
    }
    if (contentTextView_) {
        contentTextView_->setDelegate(nullptr);
    }
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::loadView() {
    VornBaseViewController::loadView();
    // The full bounds are a provisional size; initView shortens the scroll view to the area
    // between the bars.
    containerScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    buildForm(*containerScrollView_);
    view()->addSubview(containerScrollView_);
}

// Creates the widgets and wires their actions and delegates. It must run before initView, which
// dereferences them without checking. The submit button gets its title there, not here.
void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::buildForm(platform::View& form) {
    const platform::Color lightGrey = platform::Color::white(2.0 / 3);
    topButton1_ = std::make_shared<platform::Button>(platform::Rect{0, 0, 150, 36});
    topButton1_->setTitle("供应");
    topButton1_->setTag(kSupplyButtonTag);
    topButton2_ = std::make_shared<platform::Button>(platform::Rect{150, 0, 150, 36});
    topButton2_->setTitle("求购");
    topButton2_->setTag(kBuyButtonTag);
    topView_ = std::make_shared<platform::View>(kTopFrame);
    for (const auto& button : {topButton1_, topButton2_}) {
        button->setTitleColor(platform::Color::black());
        // The disabled state marks the chosen type, so this grey is what shows the member the
        // current choice.
        button->setTitleColor(lightGrey, platform::ControlState::Disabled);
        // Both buttons share this handler and are told apart by their tag alone, so the tags must
        // stay distinct.
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control& sender) { topButtonAction(sender.tag()); });
        topView_->addSubview(button);
    }
    titleField_ = std::make_shared<platform::TextField>(kInsetFrame);
    titleField_->setPlaceholder("标题");
    titleField_->setDelegate(this);
    titleField_->setTag(kTitleTag);
    mobileField_ = std::make_shared<platform::TextField>(kInsetFrame);
    mobileField_->setPlaceholder("电话");
    mobileField_->setKeyboardType(platform::KeyboardType::PhonePad);
    mobileField_->setDelegate(this);
    mobileField_->setTag(kPhoneTag);
    // The 120-point text row less 3 points above and below gives 114.
    contentTextView_ = std::make_shared<platform::TextView>(platform::Rect{5, 3, 290, 114});
    contentTextView_->setDelegate(this);
    contentTextView_->setTag(kTextTag);
    titleView_ = framedRow(kTitleRowFrame, titleField_, lightGrey);
    mobileView_ = framedRow(kMobileRowFrame, mobileField_, lightGrey);
    contentView_ = framedRow(kContentRowFrame, contentTextView_, lightGrey);
    uploadImageButton_ = std::make_shared<platform::Button>(kPictureFrame);
    uploadImageButton_->setImage(platform::Image::named(kAddPicture));
    uploadImageButton_->setTitle("添加图片");
    uploadImageButton_->setTag(kPictureTag);
    uploadImageButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                  [this](platform::Control&) { uploadImageAction(); });
    submitButton_ = std::make_shared<platform::Button>(kSubmitFrame);
    submitButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { submitButtonAction(); });
    // The element type is spelled out because the list mixes views and buttons, from which no
    // common type could be deduced.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             topView_, titleView_, mobileView_, contentView_, uploadImageButton_, submitButton_}) {
        form.addSubview(part);
    }
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    // The keyboard is put away when this notification arrives, through the same path as the
    // toolbar's button.
    observations_.observe(screens::kShowLeftMenu,
                          [this](const platform::Notification&) { doneButtonAction(); });
    initView();
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::initView() {
    auto ownPosts = std::make_shared<platform::Button>(platform::Rect{0, 0, 32, 32});
    ownPosts->setImage(platform::Image::named("white_search_button.png"));
    ownPosts->setShowsTouchWhenHighlighted(true);
    ownPosts->setTag(kOwnPostsTag);
    ownPosts->addTarget(this, platform::ControlEvent::TouchUpInside,
                        [this](platform::Control&) { searchButtonAction(); });
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(ownPosts));
    // One keyboard bar serves the three inputs.
    screens::attachDoneToolbar({contentTextView_.get(), mobileField_.get(), titleField_.get()},
                               [this] { doneButtonAction(); });

    submitButton_->setTitle(screens::languageText("SUBMIT_STRING"));
    submitButton_->setTitle(screens::languageText("SUBMIT_STRING"), platform::ControlState::Highlighted);
    submitButton_->setTitleColor(platform::Color::black());
    topView_->setCornerRadius(3);
    topView_->setBorderColor(platform::Color::rgba(0xbd / 255.0, 0xbc / 255.0, 0xbd / 255.0));
    topView_->setBorderWidth(0.5);
    // The content area between the bars: a taller scroll view would reach under the tab bar.
    const platform::Rect scrollFrame = containerScrollView_->frame();
    // The width for the content size is read back from the frame just set, so the two widths match
    // and the form scrolls only vertically.
    containerScrollView_->setFrame({scrollFrame.x(), scrollFrame.y(), scrollFrame.width(),
                                    getViewFrameHeight() - getTopMargin() - getBottomMargin()});
    containerScrollView_->setContentSize({containerScrollView_->frame().width(), kFormHeight});
    publicMode_ = 2;
    // Goes through the button action so that the stored type and the disabled button agree from
    // the start.
    topButtonAction(kSupplyButtonTag);

    // The handlers are matched by position, so their order matters. The waiting display raised by
    // the second is ended by one of the last two: didUpload dismisses it, and the failure handler
    // replaces it with an error.
    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, platform::stringForKey(controllerInfo(), "TabId"),
        screens::PictureUpload::Handlers{
            [](bool shown) { screens::postPickerShown(shown); },
            [this] { progressHUD()->show(screens::languageText("WAITING_STRING")); },
            [this](const platform::Dictionary& reply, const platform::ImagePtr& picture) {
                didUpload(reply, picture);
            },
            [this](const platform::Dictionary& reply) {
                progressHUD()->showError(screens::uploadFailureText(reply));
            }});
}

// The chosen type's button is the disabled one.
void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::topButtonAction(int tag) {
    // Any tag other than supply counts as buy. With 1002, supply is false: the first button is
    // enabled, the second disabled, and the type becomes 1.
    const bool supply = tag == kSupplyButtonTag;
    topButton1_->setEnabled(!supply);
    topButton2_->setEnabled(supply);
    publicMode_ = supply ? 2 : 1;
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::searchButtonAction() {
    // The result is tested before use, since the title can be set only if a screen was opened.
    if (auto ownPosts =
            screens::pushScreen(*this, kOwnPostsScreen, {std::nullopt, controllerInfo(), std::nullopt, {}})) {
        ownPosts->setTitle("我的供求");
    }
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::uploadImageAction() {
    pictureUpload_->chooseSource();
}

// The address and the picture shown come from the same upload: the flow reports only the newest
// pick's end, with the picture that went.
void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::didUpload(const platform::Dictionary& reply,
                                                                       const platform::ImagePtr& picture) {
    // Address, kept picture and button image change together or not at all. With a false status
    // the earlier three stay, so the form keeps showing the picture whose address it would send.
    if (platform::boolForKey(reply, "status")) {
        selectFilePath_ = platform::stringForKey(reply, "url");
        selectedImage_ = picture;
        uploadImageButton_->setImage(picture);
    }
    progressHUD()->dismiss();
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::submitButtonAction() {
    // The keyboard goes first, so that it is out of the way of whichever alert or progress display
    // follows.
    doneButtonAction();
    // An empty result means the form passed. Otherwise the problem is shown and nothing is sent,
    // with the inputs left as they are.
    if (const auto problem =
            checkPostForm(titleField_->text(), mobileField_->text(), contentTextView_->text())) {
        showAlert(*problem);
        return;
    }
    // A post sent now would go without the picture the member is waiting for.
    if (pictureUpload_->isUploading()) {
        screens::showMessageAlert("图片正在上传，请稍后提交");
        return;
    }
    sendPost();
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::sendPost() {
    platform::Dictionary params = {{"customizeTabId", boardTabId()},
                                   {"appId", projectText(&ProjectInfo::projectID)},
                                   {"type", publicMode_},
                                   {"detailDescription", contentTextView_->text()},
                                   {"title", titleField_->text()},
                                   {"phone", mobileField_->text()},
                                   {"merchantId", projectText(&ProjectInfo::merchantID)}};
    // The "pic" key is left out when no address is held, rather than sent empty; "memberId" below
    // follows the same rule.
    if (selectFilePath_) {
        params["pic"] = *selectFilePath_;
    }
    if (const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *member;
    }
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    sendRequest(
        kPublishAction, std::move(params), [this](const platform::Dictionary& reply) { didSend(reply); },
        [this](const platform::HttpError& error) {
            // The progress display is taken down before the alert. The form is not reset here, so
            // the member can submit the same entries again.
            progressHUD()->dismiss();
            screens::showMessageAlert(screens::submitFailureText(error));
        });
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::didSend(const platform::Dictionary& reply) {
    // A reply that arrived can still be a refusal. Only a true "isSuccess" clears the form;
    // otherwise the entries stay for another try.
    if (platform::boolForKey(reply, "isSuccess")) {
        progressHUD()->showSuccess(screens::languageText("SUBMIT_SUCCESS"));
        resetForm();
    } else {
        progressHUD()->showError(screens::languageText("SUBMIT_FAIL"));
    }
}

// The type stays as chosen.
void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::resetForm() {
    uploadImageButton_->setImage(platform::Image::named(kAddPicture));
    // Cleared along with the button image, or the next post would carry the previous post's
    // picture while the form shows none.
    selectFilePath_.reset();
    selectedImage_.reset();
    contentTextView_->setText("");
    titleField_->setText("");
    mobileField_->setText("");
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::doneButtonAction() {
    // All three are asked because the code does not track which input is being edited.
    titleField_->resignFirstResponder();
    mobileField_->resignFirstResponder();
    contentTextView_->resignFirstResponder();
}

bool QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::shouldReturn(platform::TextInput& input) {
    // The multi-line text accepts Return as input, so it skips the length check and keeps the
    // keyboard.
    if (&input == contentTextView_.get()) {
        return true;
    }
    // A text of exactly the limit passes. Beyond it the alert is shown and the keyboard stays, so
    // the text can be shortened at once.
    if (screens::displayUnits(input.text()) > kTitleUnitLimit) {
        showAlert(titleTooLong());
        return false;
    }
    input.resignFirstResponder();
    return true;
}

// The text row is lifted above the keyboard while it is edited.
void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::didBeginEditing(platform::TextInput& input) {
    if (&input != contentTextView_.get()) {
        return;
    }
    // With the present layout top is 148, above the threshold of 100, so the offset becomes 148 -
    // 60 = 88 and the row sits 60 points below the scroll view's upper edge. A row at 100 or
    // higher up would not be moved.
    const double top = contentView_->frame().y();
    if (top > kEditingThreshold) {
        containerScrollView_->setContentOffset({0, top - kEditingLift}, true);
    }
}

void QuonPhoto_Info_Post_TabLayout1PublicInfoViewController::didEndEditing(platform::TextInput& input) {
    if (&input != contentTextView_.get()) {
        return;
    }
    // Undoes the lift from didBeginEditing by returning to the top of the form, not to where the
    // member had scrolled before.
    containerScrollView_->setContentOffset({0, 0}, true);
    input.resignFirstResponder();
}

}  // namespace vorn::supplydemand
