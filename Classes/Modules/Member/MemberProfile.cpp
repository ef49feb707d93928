// The member centre's profile: the member's record from the server, the pictures from the session, the
// benefits and hotline rows, and changing the head or background picture (pick, upload, store).
#include "Classes/Modules/Member/MemberLayout1ViewController.h"
#include "Classes/Modules/Member/MemberReplies.h"
#include "Classes/Modules/Member/MemberScreenNames.h"
#include "Classes/Modules/Member/VornMemberShareContentViewController.h"
#include "Classes/Screens/PhoneCall.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::member {
namespace {

constexpr const char* kDefaultHead = "mc-head.png";
constexpr const char* kDefaultBackground = "member-top-bg.png";
constexpr double kHeadPictureSide = 140;
constexpr int kHeadPicture = 0;
constexpr int kBackground = 1;

// A missing text and one of blanks count alike, so an address of two spaces leads to the default
// picture.
bool isBlankText(const OptionalText& text) {
    return !text || platform::isBlank(*text);
}

}  // namespace

// Asks for the record of the session's member; the id and the tab id are sent only when there is
// one. The reply reaches the page and the session through updateUI.
void MemberLayout1ViewController::initUserInfo() {
    platform::Dictionary params = platform::Dictionary::object();
    if (const auto memberId = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *memberId;
    }
    if (const auto& data = screens::ScreenContext::shared().dataInfo()) {
        const ControllerInfo applying = data->getQuonApplyFor_About_Merchant();
        if (const std::string tabId = platform::stringForKey(applying, "TabId"); !tabId.empty()) {
            params["customizetabId"] = tabId;
        }
    }
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    // The count is copied when the request leaves. If it is 2 then and a picture is stored
    // meanwhile, it stands at 3 when the reply comes, and the reply is dropped so that it cannot
    // bring back the old address.
    sendRequest(
        kMemberAction, std::move(params),
        [this, changesBefore = pictureChanges_](const platform::Dictionary& reply) {
            progressHUD()->dismiss();
            if (changesBefore != pictureChanges_) {
                return;  // a picture changed while the read was on its way: the record is older than it
            }
            // A reply that is not an object becomes an empty record, so the lookups always have an
            // object to search; updateUI then clears the stored name, email and picture addresses.
            memberInfo_ = reply.is_object() ? reply : platform::Dictionary::object();
            updateUI();
        },
        [this](const platform::HttpError& /*error*/) {
            progressHUD()->dismiss();
            screens::showLoadErrorAlert();
        });
}

// A key the record lacks removes the stored value.
void MemberLayout1ViewController::updateUI() {
    // The session is written first because the two picture methods below read their addresses from
    // it, not from the record.
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    session.setCurrentNibName(textForKey(memberInfo_, "surname"));
    session.setCurrentEmail(textForKey(memberInfo_, "email"));
    session.setCurrentUserImageUrlStr(textForKey(memberInfo_, "headPortrait"));
    session.setBackGroundImageUrlStr(textForKey(memberInfo_, "background"));
    nibNameLabel_->setText(textForKey(memberInfo_, "surname").value_or(""));
    uploadUserImageSuccess();
    uploadBackGroundImageSucess();
    // The phone mark shows only when the record has the number that the hotline row calls.
    phoneTagImageView_->setHidden(platform::isBlankValue(platform::valueForKey(memberInfo_, "joinphone")));
}

void MemberLayout1ViewController::uploadUserImageSuccess() {
    const OptionalText address = VornSessionCenter::defaultCenter().getCurrentUserImageUrlStr();
    if (isBlankText(address)) {
        userImageView_->setLocalImage(kDefaultHead);
        userImageView_->draw();
        return;
    }
    // The third argument is true only while the view holds no picture yet.
    userImageView_->setNetworkImage(*address, {kHeadPictureSide, kHeadPictureSide},
                                    !userImageView_->getImage(), true);
}

void MemberLayout1ViewController::uploadBackGroundImageSucess() {
    const OptionalText address = VornSessionCenter::defaultCenter().getBackGroundImageUrlStr();
    if (isBlankText(address)) {
        bgImageView_->setLocalImage(kDefaultBackground);
        return;
    }
    // The background is asked for at its view's current size, while the head picture uses a fixed
    // square of 140.
    const platform::Rect frame = bgImageView_->frame();
    bgImageView_->setNetworkImage(*address, {frame.width(), frame.height()}, !bgImageView_->getImage(), true);
}

// The last branch takes every tag not named before it as the background, so callers must pass only
// the four tags meant for this method.
void MemberLayout1ViewController::openOtherRow(int tag) {
    if (tag == kBenefitsTag) {
        const platform::Dictionary& rules = platform::valueForKey(memberInfo_, "scoreRule");
        // The type is tested first because get_ref demands a string. Without a usable text the tap
        // opens nothing.
        if (rules.is_string() && !platform::isBlank(rules.get_ref<const std::string&>())) {
            // A copy goes into the handler, so it does not depend on memberInfo_, which the next
            // reply replaces.
            const std::string html = rules.get<std::string>();
            screens::pushScreen(
                *this, kBenefitsScreen,
                {std::nullopt, controllerInfo(), std::nullopt, [html](platform::ViewController& screen) {
                     if (auto* receiver = dynamic_cast<ShareContentReceiver*>(&screen)) {
                         receiver->setShareContent(html);
                     }
                 }});
        }
    } else if (tag == kHotlineTag) {
        screens::callPhone(platform::valueForKey(memberInfo_, "joinphone"));
    } else if (tag == kHeadPictureTag) {
        changePicture(kHeadPicture);
    } else {
        changePicture(kBackground);
    }
}

void MemberLayout1ViewController::changePicture(int imageType) {
    // The upload's reply does not say which picture it was for, so the kind is kept here until
    // didUploadPicture needs it.
    changeImageType_ = imageType;
    pictureUpload_->chooseSource();
}

void MemberLayout1ViewController::didUploadPicture(const platform::Dictionary& reply,
                                                   const platform::ImagePtr& picture) {
    if (!platform::boolForKey(reply, "status")) {
        progressHUD()->dismiss();
        return;
    }
    // The upload only yields an address. It is kept with the picture until the second request,
    // sent by updateUserInfo, has stored it in the member's record.
    selectFilePath_ = platform::stringForKey(reply, "url");
    selectedImage_ = picture;
    uploadSuccess_ = true;
    updateUserInfo(changeImageType_);
}

// The member waits for the picture: a failed upload is told (a refused quota in its own words), and the
// picked picture is forgotten.
void MemberLayout1ViewController::didFailUpload(const platform::Dictionary& reply) {
    progressHUD()->dismiss();
    resetForm();
    progressHUD()->showError(screens::uploadFailureText(reply));
}

void MemberLayout1ViewController::updateUserInfo(int imageType) {
    if (!selectFilePath_) {
        return;
    }
    // Only 1 selects the background; any other value is sent as the head picture.
    platform::Dictionary params = {
        {imageType == kBackground ? "background" : "headPortrait", *selectFilePath_}};
    if (const auto memberId = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *memberId;
    }
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    // A failed request leaves the uploaded address and picture in place, unlike didFailUpload,
    // which forgets them.
    sendRequest(
        kUpdateMemberAction, std::move(params),
        [this, imageType](const platform::Dictionary& reply) { didUpdatePicture(reply, imageType); },
        [this](const platform::HttpError& error) {
            progressHUD()->showError(screens::submitFailureText(error));
        });
}

// The picked picture goes into the picture cache under its new address, so that it shows at once.
void MemberLayout1ViewController::didUpdatePicture(const platform::Dictionary& reply, int imageType) {
    // The address is tested again because resetForm may have cleared it while the request was on
    // its way.
    if (replyStatus(reply) != kStatusSuccess || !selectFilePath_) {
        progressHUD()->showError(refusalText(reply, "MODIFY_FAIL"));
        return;
    }
    // Copied because resetForm empties the member before this method ends.
    const std::string address = *selectFilePath_;
    // Only an accepted change counts; it makes initUserInfo drop any read that was sent before it.
    ++pictureChanges_;
    VornLocalManager& pictures = VornLocalManager::sharedManager();
    // An older picture under the same address is removed first, so that none stays in the cache
    // even when there is no picked picture to save.
    pictures.removeImageFromLocal(address);
    if (selectedImage_) {
        pictures.saveImageToLocal(address, EncodableImage(*selectedImage_));
    }
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    // The session gets the address before the view is refreshed, since the refresh reads it from
    // there.
    if (imageType == kBackground) {
        session.setBackGroundImageUrlStr(address);
        uploadBackGroundImageSucess();
    } else {
        session.setCurrentUserImageUrlStr(address);
        uploadUserImageSuccess();
    }
    // Comes after the cache has been filled, which needs the picked picture.
    resetForm();
    progressHUD()->dismiss();
}

// pictureChanges_ is left alone: set back, it could match the count of an older read and let that
// reply through.
void MemberLayout1ViewController::resetForm() {
    selectFilePath_.reset();
    selectedImage_.reset();
    uploadSuccess_ = false;
}

}  // namespace vorn::member
