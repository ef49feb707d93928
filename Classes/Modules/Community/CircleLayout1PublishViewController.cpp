/*
 * Builds the form for a new post or a comment, takes the text and sends it to the circle. loadView
 * makes the views, and viewDidLoad then starts the city lookup and has initView wire the picture
 * upload, the text delegate and the captions, so pictureUpload_ is empty until then. An upload
 * leaves its url in selectFilePath_ and the lookup leaves its city in address_. Sending checks the
 * text first, and parameters() then gathers both with the text. isToComment_ decides the alerts,
 * the fields sent and whether the picture area shows, so it has to be set before the view loads.
 */
#include "Classes/Modules/Community/CircleLayout1PublishViewController.h"

#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/Labels.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ServerReplies.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"

namespace vorn::community {
namespace {

// The screen's own layout: the framed text at the top with the counter under it, the picture area
// and the send button below.
const platform::Rect kContainerFrame{10, 10, 300, 120};
// The right edge, 230 + 80 = 310, meets that of the text frame, 10 + 300; the top lies 4 points
// below the frame's bottom at 130.
const platform::Rect kCountFrame{230, 134, 80, 20};
const platform::Rect kPhotoFrame{10, 160, 300, 90};
// Measured inside the picture area, not the page; the preview and the button over it share this
// frame.
const platform::Rect kPictureFrame{0, 0, 80, 80};
const platform::Rect kSendFrame{10, 260, 300, 40};

}  // namespace

// The text view holds this screen as its delegate and is itself shared, so the link is cut here.
// It is empty if loadView never ran.
CircleLayout1PublishViewController::~CircleLayout1PublishViewController() {
    if (contentView_) {
        contentView_->setDelegate(nullptr);
    }
}

// Joins a fixed prefix and the tab's id: a TabId of 7 gives "PublishDiscussion7".
std::string CircleLayout1PublishViewController::uploadTag() const {
    return platform::format("PublishDiscussion%@", platform::stringForKey(controllerInfo(), "TabId"));
}

void CircleLayout1PublishViewController::loadView() {
    VornBaseViewController::loadView();
    containerView_ = std::make_shared<platform::View>(kContainerFrame);
    contentView_ = std::make_shared<platform::TextView>(
        platform::Rect{2, 2, kContainerFrame.width() - 4, kContainerFrame.height() - 4});
    contentView_->setFont(platform::Font::systemFont(15));
    containerView_->addSubview(contentView_);
    countLabel_ = screens::makeLabel(kCountFrame, 13, platform::Color::gray());
    countLabel_->setTextAlignment(platform::TextAlignment::Right);
    photoView_ = std::make_shared<platform::View>(kPhotoFrame);
    photoImageView_ = std::make_shared<VornScaleImageView>(kPictureFrame);
    pictureButton_ = std::make_shared<platform::Button>(kPictureFrame);
    pictureButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { sendPictureButtonAction(); });
    photoView_->addSubview(photoImageView_);
    // Added after the preview, so the button lies on top of it and takes the touch.
    photoView_->addSubview(pictureButton_);
    sendButton_ = std::make_shared<platform::Button>(kSendFrame);
    sendButton_->setBackgroundColor(screens::colorOfText("#404040"));
    sendButton_->setCornerRadius(5);
    sendButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { sendButtonAction(); });
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             containerView_, countLabel_, photoView_, sendButton_}) {
        view()->addSubview(part);
    }
}

// The geocoder may answer at once (no location: "未知"), before the view is laid out.
void CircleLayout1PublishViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    // The answer only stores a string and touches no view, so it may come before initView has run.
    // An answer without a city leaves address_ unset, and the post then goes out without that
    // field.
    cityLookup_ = screens::ScreenContext::shared().lookUpCity([this](const std::optional<std::string>& city) {
        if (city) {
            address_ = city;
        }
    });
    initView();
}

void CircleLayout1PublishViewController::initView() {
    // The handlers go by position: picker shown or closed, upload started, reply arrived, upload
    // failed. They capture this screen; pictureUpload_ is the last member declared, so it is
    // destroyed before the views the handlers use.
    pictureUpload_ = std::make_unique<screens::PictureUpload>(
        *this, uploadTag(),
        screens::PictureUpload::Handlers{
            [](bool shown) { screens::postPickerShown(shown); },
            [this] {
                progressHUD()->show(screens::languageText("WAITING_STRING"));
                setUploading(true);
            },
            [this](const platform::Dictionary& reply, const platform::ImagePtr& picture) {
                didUpload(reply, picture);
            },
            [this](const platform::Dictionary& reply) {
                didFailUpload(reply);
            }});
    contentView_->setDelegate(this);
    contentView_->setInputAccessoryView(screens::makeDoneToolbar([this] { doneButtonAction(); }));
    containerView_->setCornerRadius(3);
    containerView_->setBorderWidth(0.6);
    containerView_->setBorderColor(screens::colorOfText("#bdbcbd"));
    photoImageView_->setHidden(!showPhotoView_);
    photoImageView_->setImage(screens::skinImage(kNoPicture));
    // Hiding the area takes the preview and its button away together, so a comment has no way to
    // start an upload.
    photoView_->setHidden(isToComment_);
    sendButton_->setTitle(screens::languageText("CIRCLE_PUBLISH_TITLE"), platform::ControlState::Normal);
    sendButton_->setTitle(screens::languageText("CIRCLE_PUBLISH_TITLE"), platform::ControlState::Highlighted);
    // didChange runs only on an edit, so the counter needs this first call.
    showCount();
}

// --- The text ---------------------------------------------------------------------------------------

void CircleLayout1PublishViewController::showCount() {
    // The 140 is written out here, apart from kMaxUnits, so a new limit has to be set in both
    // places. As typing goes on past the limit, the label can read "150/140".
    countLabel_->setText(platform::format("%i/140", displayUnits(contentView_->text())));
}

void CircleLayout1PublishViewController::didChange(platform::TextInput& /*input*/) {
    showCount();
}

// Typing is never blocked; the return key only closes the keyboard.
bool CircleLayout1PublishViewController::shouldChangeText(platform::TextInput& input, std::size_t /*start*/,
                                                          std::size_t /*length*/,
                                                          std::string_view replacement) {
    // Matches only a replacement that is exactly one line break; a pasted text with a break among
    // other characters leaves the keyboard open.
    if (replacement == "\n") {
        input.resignFirstResponder();
    }
    return true;
}

std::string CircleLayout1PublishViewController::overLimitText() const {
    return screens::languageText(isToComment_ ? "CIRCLR_PUBLISH_COMMENT_140Fonts_TIPS"
                                              : "CIRCLR_PUBLISH_TOPIC_140Fonts_TIPS");
}

void CircleLayout1PublishViewController::doneButtonAction() {
    // The limit itself passes: 140 units close the keyboard, 141 raise the alert.
    if (displayUnits(contentView_->text()) > kMaxUnits) {
        std::make_shared<platform::AlertView>(screens::languageText("TIP_STRING"), overLimitText(), nullptr,
                                              screens::languageText("CONFIRM_STRING"))
            ->show();
        return;
    }
    contentView_->resignFirstResponder();
}

// --- Sending ----------------------------------------------------------------------------------------

void CircleLayout1PublishViewController::sendButtonAction() {
    // A picture still on its way would be left out, or an earlier one sent in its place.
    if (pictureUpload_->isUploading()) {
        return;
    }
    const std::string& text = contentView_->text();
    // The text is required even when a picture has been uploaded; a picture alone is not sent.
    if (platform::isBlank(text)) {
        const char* key =
            isToComment_ ? "CIRCLR_PUBLISH_COMMENT_ENPTY_TIPS" : "CIRCLR_PUBLISH_TOPIC_ENPTY_TIPS";
        std::make_shared<platform::AlertView>(screens::languageText(key), "", nullptr,
                                              screens::languageText("CONFIRM_STRING"))
            ->show();
        return;
    }
    if (displayUnits(text) > kMaxUnits) {
        // Measures the same text again and so ends in its alert branch, which keeps the wording in
        // one place.
        doneButtonAction();
        return;
    }
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    // A refusal by the server is still a reply and goes to didSend; the second handler gets
    // requests that failed. Both endings replace the waiting message shown above.
    sendRequest(
        kCircleAddAction, parameters(), [this](const platform::Dictionary& reply) { didSend(reply); },
        [this](const platform::HttpError& error) {
            progressHUD()->dismiss();
            screens::showMessageAlert(screens::submitFailureText(error));
        });
}

platform::Dictionary CircleLayout1PublishViewController::parameters() const {
    const screens::ScreenContext& context = screens::ScreenContext::shared();
    // With no known location a default Coordinate stands in, so both fields are sent in every
    // case. "%f" writes six decimals: 31.5 becomes "31.500000".
    const platform::Coordinate place = context.currentCoordinate().value_or(platform::Coordinate{});
    platform::Dictionary params = {{"comment", contentView_->text()},
                                   {"type", "circle"},
                                   {"customizeTabId", platform::stringForKey(controllerInfo(), "TabId")},
                                   {"latitude", platform::format("%f", place.latitude)},
                                   {"longitude", platform::format("%f", place.longitude)}};
    // Fields without a value are left out of the request, not sent empty. A new post drops
    // commentId even if one was set, while a comment sends it even when it is an empty string.
    const std::pair<const char*, std::optional<std::string>> optional[] = {
        {"memberId", memberId_},
        {"commentId", isToComment_ ? std::optional(commentId_) : std::nullopt},
        // A comment never carries a picture.
        {"pic", isToComment_ ? std::nullopt : selectFilePath_},
        {"token", context.requestToken()},
        {"address", address_}};
    for (const auto& [name, value] : optional) {
        if (value) {
            params[name] = *value;
        }
    }
    return params;
}

void CircleLayout1PublishViewController::didSend(const platform::Dictionary& reply) {
    // A refusal returns before resetForm, so the member can send the same form again.
    if (screens::replyStatus(reply) != screens::kStatusSuccess) {
        progressHUD()->showError(screens::refusalText(reply, "SUBMIT_FAIL"));
        return;
    }
    resetForm();
    progressHUD()->showSuccess(screens::refusalText(reply, "SUBMIT_SUCCESS"));
    platform::NotificationCenter::defaultCenter().post(kPublishDiscussionSuccess);
    platform::NotificationCenter::defaultCenter().post(kShouldRefreshListData);
    // Leaving comes last: the form, the message and both notifications are done before the screen
    // goes.
    popController();
}

// --- The picture ------------------------------------------------------------------------------------

void CircleLayout1PublishViewController::sendPictureButtonAction() {
    contentView_->resignFirstResponder();
    pictureUpload_->chooseSource();
}

// The start handler turns the button off and both endings turn it on again; an ending that skipped
// this would leave the form unsendable.
void CircleLayout1PublishViewController::setUploading(bool uploading) {
    sendButton_->setEnabled(!uploading);
}

void CircleLayout1PublishViewController::didUpload(const platform::Dictionary& reply,
                                                   const platform::ImagePtr& picture) {
    setUploading(false);
    // A reply without a true status changes neither the stored url nor the preview, so an earlier
    // picture stays chosen.
    if (platform::boolForKey(reply, "status")) {
        selectFilePath_ = platform::stringForKey(reply, "url");
        uploadSuccess_ = true;
        selectedImage_ = picture;
        // Without a picture the url is still kept, and the preview goes on showing what it had.
        if (picture) {
            photoImageView_->setImage(picture);
        }
    }
    progressHUD()->dismiss();
}

// The last good upload stays: the preview still shows it and a post carries it.
void CircleLayout1PublishViewController::didFailUpload(const platform::Dictionary& reply) {
    setUploading(false);
    // Only the flag drops; parameters() reads selectFilePath_ and not this flag, which is why the
    // earlier picture can still be sent.
    uploadSuccess_ = false;
    progressHUD()->dismiss();
    progressHUD()->showError(screens::uploadFailureText(reply));
}

// Clears the picture's state only, preview and url together, so the placeholder never stands for a
// url that would still be sent. The text and the city are left as they are.
void CircleLayout1PublishViewController::resetForm() {
    photoImageView_->setImage(screens::skinImage(kNoPicture));
    uploadSuccess_ = false;
    selectFilePath_.reset();
    selectedImage_.reset();
}

}  // namespace vorn::community
