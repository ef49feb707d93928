// The new-topic form of a section's topic list: a panel laid over the window above the keyboard, with
// a title (80 units at most), a text (1000 units) and one picture. The topic is sent with the address of
// the uploaded picture, never while that picture is still on its way; the title and the text stay in
// the form until the server has accepted them.
#include <array>
#include <cmath>

#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Modules/Community/ForumScreenNames.h"
#include "Classes/Modules/Community/QuonforumLayout1ListViewController.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/PictureOrTitle.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Classes/Widgets/VornAnimation.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn::community {
namespace {

// The panel's own layout: the title frame, the text frame with its hint, and under them the bar with the
// picture, the counter and the two buttons. On a short screen (a mode at most 960 pixels high) the text
// frame is half as high and the bar sits directly under it, so the panel fits above the keyboard.
constexpr double kPanelWidth = 320;
const platform::Rect kTitleFrame{10, 10, 300, 32};
// The height for a tall screen; layOutPanel halves it to 60 on a short one and sizes the text
// input to match.
const platform::Rect kTextFrame{10, 50, 300, 120};
constexpr double kBottomGap = 6;
constexpr double kBottomHeight = 44;
const platform::Rect kPictureFrame{10, 4, 36, 36};
const platform::Rect kCountFrame{54, 12, 80, 20};
const platform::Rect kCancelFrame{140, 7, 80, 30};
const platform::Rect kSendFrame{230, 7, 80, 30};
constexpr double kTallModePixels = 960;
constexpr double kMoveSeconds = 0.3;
// The panel pops in: from nearly nothing past its size, back under it, and to its size.
constexpr double kPopSeconds = 0.4;
const std::array<VornAnimation::ScaleKey, 4> kPopKeys = {{{0.01, 0.2}, {1.1, 0.5}, {0.9, 0.75}, {1.0, 1.0}}};
constexpr const char* kNoPicture = "upimage.png";
constexpr const char* kPictureButtonTitle = "图片";
constexpr screens::ButtonTitle kComposeTitle{"", "发帖"};
constexpr const char* kUploadWaiting = "图片正在上传，请稍后发送";

// Sets the border colour too, so a part that wants another colour must set it after this call, as
// the send button does.
void frameField(platform::View& frame) {
    frame.setBorderWidth(0.5);
    frame.setBorderColor(screens::colorOfText("#d1d1d1"));
    frame.setCornerRadius(3);
}

}  // namespace

QuonforumLayout1ListViewController::~QuonforumLayout1ListViewController() {
    // The inputs are shared objects that report to this controller through a plain pointer, so the
    // pointer is cleared before the controller goes. They are null if the form was never built.
    for (platform::TextInput* input :
         std::initializer_list<platform::TextInput*>{titileTextview_.get(), contentTextView_.get()}) {
        if (input != nullptr) {
            input->setDelegate(nullptr);
        }
    }
    // The panel is a child of the window, not of this controller's view, so it would stay on the
    // screen if it were not taken down here.
    if (discussview_) {
        discussview_->removeFromSuperview();
    }
}

// Creates the parts, nests them and connects their actions. Colours, final sizes, the keyboard
// observers and the uploader are left to initForm, which uses these parts without testing them and
// so must run later.
void QuonforumLayout1ListViewController::buildForm() {
    // The height is 0 until layOutPanel knows which of the two layouts applies.
    discussview_ = std::make_shared<platform::View>(platform::Rect{0, 0, kPanelWidth, 0});
    titileTextview_ =
        std::make_shared<platform::TextField>(platform::Rect{4, 0, kTitleFrame.width() - 8, 32});
    titileTextview_->setPlaceholder("标题");
    titileTextview_->setDelegate(this);
    titlebgview_ = std::make_shared<platform::View>(kTitleFrame);
    titlebgview_->addSubview(titileTextview_);
    contentTextView_ = std::make_shared<platform::TextView>(
        platform::Rect{2, 1, kTextFrame.width() - 4, kTextFrame.height() - 2});
    contentTextView_->setDelegate(this);
    // Both inputs get the same bar, so the title's length is checked in doneButtonAction whichever
    // of them is being edited.
    screens::attachDoneToolbar({titileTextview_.get(), contentTextView_.get()},
                               [this] { doneButtonAction(); });
    contenthitlable_ = screens::makeLabel({6, 4, 200, 20}, 14, platform::Color::gray());
    contenthitlable_->setText("内容");
    contenbgview_ = std::make_shared<platform::View>(kTextFrame);
    contenbgview_->addSubview(contentTextView_);
    contenbgview_->addSubview(contenthitlable_);
    countLabel_ = screens::makeLabel(kCountFrame, 13, platform::Color::gray());
    photoImageView_ = std::make_shared<platform::ImageView>(kPictureFrame);
    // Shares the picture's frame and is added after it, so a tap on the picture opens the choice
    // of a source.
    UpImageButton_ = std::make_shared<platform::Button>(kPictureFrame);
    UpImageButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { sendPictureButtonAction(); });
    cancelButton_ = std::make_shared<platform::Button>(kCancelFrame);
    cancelButton_->setTitle("取消");
    cancelButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { cancelButtonAction(); });
    sendButton_ = std::make_shared<platform::Button>(kSendFrame);
    sendButton_->setTitle("发表");
    sendButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { sendButtonAction(); });
    discussBottomView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kPanelWidth, kBottomHeight});
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             photoImageView_, UpImageButton_, countLabel_, cancelButton_, sendButton_}) {
        discussBottomView_->addSubview(part);
    }
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             titlebgview_, contenbgview_, discussBottomView_}) {
        discussview_->addSubview(part);
    }
    composeButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, 32, 32});
    screens::showPictureOrTitle(*composeButton_, platform::Image::named("discuss.png"), kComposeTitle);
    composeButton_->setShowsTouchWhenHighlighted(true);
    composeButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { disscussButtonAction(); });
}

std::string QuonforumLayout1ListViewController::uploadTag() const {
    // A "TabId" of 42 gives "forumDiscussion42", so uploads started from different tabs carry
    // different tags.
    return platform::format("forumDiscussion%@", platform::stringForKey(controllerInfo(), "TabId"));
}

void QuonforumLayout1ListViewController::initForm() {
    discussview_->setBackgroundColor(screens::colorOfText("#f1f1f1"));
    // The mode's size is in pixels, not points, and a height of exactly 960 still counts as short.
    layOutPanel(platform::Screen::main().currentModeSize().height <= kTallModePixels);
    frameField(*titlebgview_);
    frameField(*contenbgview_);
    titileTextview_->setTextColor(screens::colorOfText("#brbrbr"));
    contentTextView_->setTextColor(screens::colorOfText("#brbrbr"));
    cancelButton_->setBackgroundColor(screens::colorOfText("#ffffff"));
    cancelButton_->setTitleColor(platform::Color::black());
    frameField(*cancelButton_);
    sendButton_->setBackgroundColor(screens::colorOfText("#404040"));
    frameField(*sendButton_);
    // Has to follow frameField, which has just given the button the common grey border.
    sendButton_->setBorderColor(platform::Color::black());
    showPanelPicture(nullptr);
    countLabel_->setText(platform::format("0/%d", kMaxWordCount));
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(composeButton_));

    observations_.observe(platform::kKeyboardWillShowNotification,
                          [this](const platform::Notification& shown) {
                              // The keyboard is announced for any input in the application, so the
                              // panel reacts only while it is in a window. It is also made visible
                              // here, since it may have been hidden while still in the window.
                              if (discussview_->superview() != nullptr) {
                                  discussview_->setHidden(false);
                                  // The top edge of the keyboard becomes the bottom edge of the
                                  // panel.
                                  movePanel(platform::keyboardEndFrame(shown).y(), true);
                              }
                          });
    observations_.observe(platform::kKeyboardWillHideNotification, [this](const platform::Notification&) {
        // Without a keyboard the panel rests on the window's bottom edge; once taken down it has
        // no superview and nothing is moved.
        if (platform::View* window = discussview_->superview()) {
            movePanel(window->bounds().height(), true);
        }
    });
    selectingPicture_ = false;

    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, uploadTag(),
        screens::PictureUpload::Handlers{
            [this](bool shown) {
                // The panel lies on the window and would cover the picker, so it is hidden while
                // the picker is shown. The flag set next tells viewWillDisappear that the screen
                // is only covered for the moment and that the form must stay.
                discussview_->setHidden(shown);
                selectingPicture_ = shown;
                screens::postPickerShown(shown);
            },
            [this] { progressHUD()->show(screens::languageText("WAITING_STRING")); },
            [this](const platform::Dictionary& reply, const platform::ImagePtr& picture) {
                didUpload(reply, picture);
            },
            [this](const platform::Dictionary& reply) {
                didFailUpload(reply);
            }});
}

// The text frame, and with it the panel, is half as high on a short screen.
void QuonforumLayout1ListViewController::layOutPanel(bool shortScreen) {
    platform::Rect text = kTextFrame;
    // On a tall screen the bar starts at 50 + 120 + 6 = 176 and the panel is 220 high. On a short
    // one the text is 60 high, the gap is dropped, the bar starts at 110 and the panel is 154
    // high.
    double barTop = text.maxY() + kBottomGap;
    if (shortScreen) {
        text.size.height = kTextFrame.height() / 2;
        barTop = text.maxY();
    }
    contenbgview_->setFrame(text);
    // Follows the new frame with the same margins as in buildForm: 2 at each side, 1 above and 1
    // below.
    contentTextView_->setFrame({2, 1, text.width() - 4, text.height() - 2});
    discussBottomView_->setFrame({0, barTop, kPanelWidth, kBottomHeight});
    // Only the size is settled here; movePanel gives the position and reads this height, so the
    // layout must come first.
    discussview_->setBounds({0, 0, kPanelWidth, discussBottomView_->frame().maxY()});
}

// Placed by its centre and bounds, which a pop running meanwhile leaves as they are.
void QuonforumLayout1ListViewController::movePanel(double bottom, bool animated) {
    // The bottom edge is turned into a centre: with the keyboard's top at 352 and a panel 220
    // high, the centre's y is 352 - 110 = 242. The size is read when the closure runs, so both
    // layouts are served.
    const auto place = [this, bottom] {
        const platform::Rect size = discussview_->bounds();
        discussview_->setCenter({size.width() / 2, bottom - size.height() / 2});
    };
    if (animated) {
        platform::Animation::animate(platform::Duration(kMoveSeconds), place);
    } else {
        place();
    }
}

void QuonforumLayout1ListViewController::disscussButtonAction() {
    // Nothing is opened unless the member check passes, so the form is not filled in by someone
    // who may not send it.
    if (!screens::requireMember()) {
        return;
    }
    const auto& window = platform::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    // Placed at once and before it is added, so the panel pops up at the bottom edge instead of
    // sliding there from where it last stood.
    movePanel(window->bounds().height(), false);
    // Sending hides the panel without removing it, so after a failed attempt this line brings the
    // form back with its text.
    discussview_->setHidden(false);
    // The panel may still be in the window from an earlier attempt; then it is only shown again.
    if (discussview_->superview() != window.get()) {
        window->addSubview(discussview_);
    }
    VornAnimation::scaleThroughKeys(discussview_, kPopSeconds, kPopKeys);
}

void QuonforumLayout1ListViewController::textViewResignFirstResponder() {
    // Either input may hold the keyboard, so both are asked to give it up.
    titileTextview_->resignFirstResponder();
    contentTextView_->resignFirstResponder();
}

void QuonforumLayout1ListViewController::cancelButtonAction() {
    textViewResignFirstResponder();
    // Only the panel is taken down. The title, the text and an uploaded picture are kept and
    // appear again when the form is next opened.
    discussview_->removeFromSuperview();
}

void QuonforumLayout1ListViewController::viewWillDisappear(bool animated) {
    ForumPagedList::viewWillDisappear(animated);
    // The picker can make this screen disappear as well, and closing the form then would lose the
    // place the picture is meant for. In other cases the panel must go, because the window would
    // keep it above the next screen.
    if (!selectingPicture_) {
        textViewResignFirstResponder();
        discussview_->removeFromSuperview();
    }
}

void QuonforumLayout1ListViewController::doneButtonAction() {
    // A title that is too long leaves the keyboard open, so it can be shortened at once. Exactly
    // the maximum is accepted, as it is in sendButtonAction.
    if (displayUnits(titileTextview_->text()) > kMaxTitleUnits) {
        std::make_shared<platform::AlertView>(screens::languageText("TIP_STRING"), "标题最多输入80个字符",
                                              nullptr, screens::languageText("CONFIRM_STRING"))
            ->show();
        return;
    }
    textViewResignFirstResponder();
}

bool QuonforumLayout1ListViewController::shouldReturn(platform::TextInput& /*input*/) {
    return true;
}

void QuonforumLayout1ListViewController::didBeginEditing(platform::TextInput& input) {
    if (&input == contentTextView_.get()) {
        // The hint lies over the text input, so it goes as soon as editing begins, before the
        // first character.
        contenthitlable_->setHidden(true);
    }
}

void QuonforumLayout1ListViewController::didEndEditing(platform::TextInput& input) {
    // The hint returns only over a blank text; otherwise it would be drawn across what was typed.
    if (&input == contentTextView_.get() && platform::isBlank(input.text())) {
        contenthitlable_->setHidden(false);
    }
}

void QuonforumLayout1ListViewController::didChange(platform::TextInput& input) {
    // Only the text has a counter and a hint; a change in the title needs neither.
    if (&input != contentTextView_.get()) {
        return;
    }
    if (!platform::isBlank(input.text())) {
        contenthitlable_->setHidden(true);
    }
    resetCount();
}

void QuonforumLayout1ListViewController::resetCount() {
    // Counted in display units, the measure sendButtonAction checks against. Nothing is cut off
    // here: the counter may pass the maximum, and the text is refused only on sending.
    wordCount_ = displayUnits(contentTextView_->text());
    maxWordCount_ = kMaxWordCount;
    countLabel_->setText(platform::format("%d/%d", wordCount_, maxWordCount_));
    countLabel_->setNumberOfLines(0);
    // The label's width follows the text, since the count gains and loses digits while the member
    // types.
    screens::fitWidthToText(*countLabel_);
}

// --- The picture ------------------------------------------------------------------------------------

void QuonforumLayout1ListViewController::sendPictureButtonAction() {
    // The keyboard is put away first, so it does not stand in the way of the choice of a source.
    textViewResignFirstResponder();
    pictureUpload_->chooseSource();
}

void QuonforumLayout1ListViewController::didUpload(const platform::Dictionary& reply,
                                                   const platform::ImagePtr& picture) {
    // A reply without a true "status" changes nothing, so an address and a picture from an earlier
    // upload stay in use. The waiting sign is taken down in either case.
    if (platform::boolForKey(reply, "status")) {
        selectFilePath_ = platform::stringForKey(reply, "url");
        selectedImage_ = picture;
        if (picture) {
            showPanelPicture(picture);
        }
    }
    progressHUD()->dismiss();
}

// The member waits for the picture: a failed upload is told, a refused quota in its own words.
void QuonforumLayout1ListViewController::didFailUpload(const platform::Dictionary& reply) {
    progressHUD()->dismiss();
    // The stored address is not touched, so a picture uploaded before the failed one is still the
    // one sent with the topic.
    progressHUD()->showError(screens::uploadFailureText(reply));
}

// --- Sending ------------------------------------------------------------------------------------------

void QuonforumLayout1ListViewController::sendButtonAction() {
    const std::string& title = titileTextview_->text();
    const std::string& text = contentTextView_->text();
    // Holds the first problem found, so the member is told one thing at a time, in the order of
    // the form: title, text, picture. Lengths equal to the maximum pass.
    std::optional<std::string> problem;
    if (platform::isBlank(title)) {
        problem = "请输入标题";
    } else if (displayUnits(title) > kMaxTitleUnits) {
        problem = "标题最多输入80个字符";
    } else if (platform::isBlank(text)) {
        problem = "请输入内容";
    } else if (displayUnits(text) > kMaxWordCount) {
        problem = "最多输入1000个字";
    } else if (pictureUpload_->isUploading()) {
        problem = kUploadWaiting;
    }
    if (problem) {
        screens::showMessageAlert(*problem);
        return;
    }
    textViewResignFirstResponder();
    // Hidden, not removed or emptied: the inputs are still read by sendTopic and must survive a
    // failed attempt.
    discussview_->setHidden(true);
    sendTopic();
}

void QuonforumLayout1ListViewController::sendTopic() {
    platform::Dictionary params = {{"title", titileTextview_->text()},
                                   {"content", contentTextView_->text()},
                                   {"sectionId", sectionId()},
                                   {"projectDB", kForumDatabase},
                                   {"customizeTabId", platform::stringForKey(controllerInfo(), "TabId")}};
    // The key "pic" is present only after a successful upload; a topic without a picture leaves it
    // out instead of sending an empty address.
    if (selectFilePath_) {
        params["pic"] = *selectFilePath_;
    }
    // The member's id is added only when the session has one, so the request can also go out
    // without "memberId".
    if (const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *member;
    }
    progressHUD()->show("提交中");
    sendRequest(
        kAddTopicAction, std::move(params),
        [this](const platform::Dictionary& reply) { didSendTopic(reply); },
        [this](const platform::HttpError& error) {
            // The request itself failed, so the waiting sign is removed before the alert. The form
            // stays hidden with its contents, and the compose button shows it again.
            progressHUD()->dismiss();
            screens::showMessageAlert(screens::submitFailureText(error));
        });
}

// A refused topic keeps its title and text for the next attempt.
void QuonforumLayout1ListViewController::didSendTopic(const platform::Dictionary& reply) {
    const platform::Dictionary& reason = platform::valueForKey(reply, "reason");
    // The server's own words serve both outcomes: a refusal with the reason "x" shows "x", and a
    // blank reason gives way to the standard text for failure or success.
    const std::string said = platform::isBlankValue(reason) ? std::string() : platform::stringValue(reason);
    // A null reply counts as a refusal, and so does any "isSuccess" other than 1.
    if (reply.is_null() || platform::integerForKey(reply, "isSuccess") != 1) {
        progressHUD()->showError(said.empty() ? screens::languageText("SUBMIT_FAIL") : said);
        return;
    }
    // Reached only after the server has accepted the topic; both ways of failing end earlier,
    // which is what keeps the member's text for another attempt.
    clearValue();
    resetForm();
    discussview_->removeFromSuperview();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(kForumTopicPosted);
    center.post(kPublishDiscussionSuccess);
    center.post(kShouldRefreshListData);
    // This screen's own list is loaded afresh as well, after the notifications for the others.
    initData(true);
    progressHUD()->showSuccess(said.empty() ? screens::languageText("SUBMIT_SUCCESS") : said);
}

void QuonforumLayout1ListViewController::clearValue() {
    titileTextview_->setText("");
    contentTextView_->setText("");
    // The hint is shown explicitly, because didChange only ever hides it and didEndEditing brings
    // it back only when editing ends.
    contenthitlable_->setHidden(false);
}

void QuonforumLayout1ListViewController::showPanelPicture(platform::ImagePtr picture) {
    // Null asks for the empty state, so the form's start and its reset use the same path as a
    // chosen picture.
    if (!picture) {
        picture = platform::Image::named(kNoPicture);
    }
    // The title appears only if even the placeholder could not be loaded, so the button is never
    // without a sign. The test must come before the next line, which moves the picture away.
    UpImageButton_->setTitle(picture ? std::string() : std::string(kPictureButtonTitle));
    photoImageView_->setImage(std::move(picture));
}

void QuonforumLayout1ListViewController::resetForm() {
    showPanelPicture(nullptr);
    // Without this the next topic would be sent with the address of the previous topic's picture.
    selectFilePath_.reset();
    selectedImage_.reset();
    // The counter is set here by hand to match the inputs that clearValue has emptied; the two are
    // called together after a successful send.
    wordCount_ = 0;
    countLabel_->setText(platform::format("0/%d", kMaxWordCount));
}

}  // namespace vorn::community
