/*
 * Builds the compose form in code and runs it as a view laid straight over the key window. share
 * opens it each time, authorize only when no valid login is kept; the service's login then answers
 * through loginSucceeded, loginCancelled or loginFailed, and a post through postFinished or
 * postFailed. Closing takes time, so each opening raises shareRun_, and a close that remembers an
 * older number does nothing. Once the form is filled, the picture view and not the shared image
 * decides the text limit and the JPEG data.
 */
#include "Library/RShareKit/Sharer/Microblog/MicroblogComposeSharer.h"

#include "Library/RShareKit/ShareKitHost.h"
#include "Library/RShareKit/Sharer/Microblog/MicroblogBar.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Toolbar.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"

namespace vorn::sharekit {
namespace {

// The form's layout: the compose form the design leaves to the build.
constexpr double kWidth = 320;
constexpr double kBarTop = 20;
constexpr double kScrollTop = 64;
// Starting at 64, the scroll area ends at 64 + 504 = 568 whatever the screen's height.
constexpr double kScrollHeight = 504;
const platform::Rect kTextFrame{10, 10, 300, 120};
const platform::Rect kPictureFrame{10, 140, 80, 80};
// Spans x 70 to 96 and y 134 to 160, so it straddles the picture's top right corner at (90, 140).
const platform::Rect kRemoveFrame{70, 134, 26, 26};
const platform::Rect kCountFrame{200, 140, 50, 20};
const platform::Rect kMaxCountFrame{255, 140, 55, 20};
// The picture ends at 140 + 80 = 220, which leaves 20 above the buttons. Without it they need only
// clear the count labels, which end at 160.
constexpr double kSendTopWithPicture = 240;
constexpr double kSendTopWithoutPicture = 190;
constexpr double kButtonHeight = 40;
constexpr double kSendWidth = 145;
constexpr double kSpinnerSide = 20;
constexpr double kTextBorderWidth = 1;
constexpr platform::Duration kSkipDelay{0.2};
constexpr platform::Duration kSlide{0.3};

}  // namespace

// The page is known by its text view, whose delegate it is.
std::shared_ptr<MicroblogComposeSharer> visibleComposePage() {
    const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow();
    if (!window) {
        return nullptr;
    }
    std::shared_ptr<MicroblogComposeSharer> found;
    // The loop runs on after a match, so the last compose page found wins. Text views with another
    // kind of delegate, or none, are passed over.
    for (platform::View* view : platform::findViewsByKind(*window, "TextView")) {
        auto* input = dynamic_cast<platform::TextInput*>(view);
        if (auto* page = input ? dynamic_cast<MicroblogComposeSharer*>(input->delegate()) : nullptr) {
            found = std::static_pointer_cast<MicroblogComposeSharer>(page->shared_from_this());
        }
    }
    return found;
}

void MicroblogComposeSharer::loadView() {
    RSharer::loadView();
    const platform::Rect screen = platform::Screen::main().bounds();
    view()->setFrame({0, 0, kWidth, screen.size.height});
    view()->setBackgroundColor(platform::Color::white());
    naviBar_ = std::make_shared<platform::NavigationBar>(
        platform::Rect{0, kBarTop, kWidth, platform::NavigationBar::kHeight});
    containerScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect{0, kScrollTop, kWidth, kScrollHeight});
    formView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kScrollHeight});
    bodyTextView_ = std::make_shared<platform::TextView>(kTextFrame);
    attachmentImageView_ = std::make_shared<platform::ImageView>(kPictureFrame);
    removeButton_ = std::make_shared<platform::Button>(kRemoveFrame);
    removeButton_->setTitle("×");
    countLabel_ = std::make_shared<platform::Label>(kCountFrame);
    countLabel_->setTextAlignment(platform::TextAlignment::Right);
    maxCountLabel_ = std::make_shared<platform::Label>(kMaxCountFrame);
    doneButton_ = std::make_shared<platform::Button>(
        platform::Rect{10, kSendTopWithoutPicture, kSendWidth, kButtonHeight});
    doneButton_->setTitle("发送");
    // Its left edge is 320 - 10 - 145 = 165, and the send button ends at 10 + 145 = 155, so 10
    // points lie between them.
    cancelButton_ = std::make_shared<platform::Button>(
        platform::Rect{kWidth - 10 - kSendWidth, kSendTopWithoutPicture, kSendWidth, kButtonHeight});
    cancelButton_->setTitle("取消");
    sendingActivityView_ =
        std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray);
    // Centred at x = (320 - 20) / 2 = 150 and y = 190 - 20 - 5 = 165. placeSendButtons moves the
    // two buttons but not the spinner.
    sendingActivityView_->setFrame(
        {(kWidth - kSpinnerSide) / 2, kSendTopWithoutPicture - kSpinnerSide - 5, kSpinnerSide, kSpinnerSide});
    // The order matters where parts overlap: the remove button is added after the picture so that
    // it lies on top of it.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             bodyTextView_, attachmentImageView_, removeButton_, countLabel_, maxCountLabel_, doneButton_,
             cancelButton_, sendingActivityView_}) {
        formView_->addSubview(part);
    }
    containerScrollView_->addSubview(formView_);
    view()->addSubview(naviBar_);
    view()->addSubview(containerScrollView_);
}

void MicroblogComposeSharer::viewDidLoad() {
    RSharer::viewDidLoad();
    skinMicroblogBar(*naviBar_);
    navigationItem().setTitle(barTitle());
    if (auto back = ShareKitHost::backButton([this] { cancelButtonAction(); })) {
        navigationItem().setLeftBarButtonItem(std::move(back));
    }
    naviBar_->showItems(&navigationItem(), nullptr, {});
    doneButton_->setBackgroundImage(platform::Image::named("form-btn-submit.png"));
    bodyTextView_->setBorderWidth(kTextBorderWidth);
    bodyTextView_->setBorderColor(platform::Color::white(0.8));
    bodyTextView_->setDelegate(this);
    bodyTextView_->setInputAccessoryView(
        platform::Toolbar::keyboardBar("完成", [this] { bodyTextView_->resignFirstResponder(); }));
    containerScrollView_->setContentSize({kWidth, kScrollHeight});
    doneButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { sendButtonAction(); });
    cancelButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { cancelButtonAction(); });
    removeButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { removeButtonAction(); });
}

void MicroblogComposeSharer::share(const platform::Dictionary& params) {
    RSharer::share(params);
    // Opened before the login is checked, so the form is already filled when a login ends and
    // loginSucceeded only has to bring it up.
    openOverWindow();
    readStoredLogin();
    if (loginIsValid()) {
        showShare(true);
    } else {
        login();
    }
}

void MicroblogComposeSharer::authorize(const platform::Dictionary& params) {
    RSharer::authorize(params);
    readStoredLogin();
    // With a valid login the delegate is told at once and nothing is laid over the window.
    if (loginIsValid()) {
        if (const auto listener = delegate()) {
            listener->sharerDidReadyOauth(*this);
        }
        return;
    }
    openOverWindow();
    login();
}

void MicroblogComposeSharer::openOverWindow() {
    // Retires every close still pending from an earlier opening, since those compare their
    // remembered number with this one.
    ++shareRun_;
    const std::shared_ptr<platform::View>& shown = view();
    platform::Rect frame = shown->frame();
    // Only the height is set. A view that an earlier close slid down keeps its low origin until
    // showShare moves it back to 0.
    frame.size.height = getViewFrameHeight();
    shown->setFrame(frame);
    if (const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow()) {
        window->addSubview(shown);
    }
    initForView();
}

void MicroblogComposeSharer::initForView() {
    // Called for its effect alone: the view must be loaded, and with it the parts that loadView
    // creates, before they are used below.
    view();
    bodyTextView_->setText(shareBody());
    attachmentImageView_->setImage(shareImage());
    attachmentImageView_->setHidden(!shareImage());
    removeButton_->setHidden(!shareImage());
    maxCountLabel_->setText(std::to_string(shareImage() ? kPictureTextLimit : kTextLimit));
    // This and placeSendButtons read the picture view, and the count reads the text view, so both
    // must be filled first.
    resetCount();
    placeSendButtons();
}

void MicroblogComposeSharer::placeSendButtons() {
    const double top = attachmentImageView_->image() ? kSendTopWithPicture : kSendTopWithoutPicture;
    for (platform::Button* button : {doneButton_.get(), cancelButton_.get()}) {
        platform::Rect frame = button->frame();
        frame.origin.y = top;
        button->setFrame(frame);
    }
}

void MicroblogComposeSharer::resetCount() {
    const std::int64_t count = getWordCount(bodyTextView_->text());
    countLabel_->setText(std::to_string(count));
    const std::int64_t limit = attachmentImageView_->image() ? kPictureTextLimit : kTextLimit;
    // The limit itself is still allowed: without a picture 140 can be sent and 141 cannot; with
    // one, 110 can and 111 cannot.
    doneButton_->setEnabled(count <= limit);
}

void MicroblogComposeSharer::showShare(bool /*animated*/) {
    // A login page that covered the view put it back at the bottom of the window when it closed.
    if (platform::View* holder = view()->superview()) {
        holder->bringSubviewToFront(*view());
    }
    // Undoes both ways of hiding: hideShare moves the view down, and skipShare also makes it
    // transparent.
    platform::Animation::performWithoutAnimation([this] {
        platform::Rect frame = view()->frame();
        frame.origin.y = 0;
        view()->setFrame(frame);
        view()->setAlpha(1);
    });
    bodyTextView_->becomeFirstResponder();
}

void MicroblogComposeSharer::skipShare(bool animated) {
    if (!animated) {
        return;
    }
    // Moves the view out of sight and fades it in one step, without the slide that hideShare uses;
    // dismissLater then takes it away.
    platform::Rect frame = view()->frame();
    frame.origin.y = getViewFrameHeight();
    view()->setFrame(frame);
    view()->setAlpha(0);
    bodyTextView_->resignFirstResponder();
    dismissLater();
}

void MicroblogComposeSharer::hideShare() {
    bodyTextView_->resignFirstResponder();
    // With the default offset of 20, a compose height of 568 slides the view's top to 588, fully
    // past its own height.
    const double bottom = getViewFrameHeight() + hiddenOffset();
    const std::weak_ptr<platform::ViewController> weak = weak_from_this();
    // Remembered for the completion: if share 1 is sliding out when share 2 opens, 1 no longer
    // equals shareRun_ and the screen stays.
    const unsigned run = shareRun_;
    platform::Animation::animate(
        kSlide,
        [this, bottom] {
            platform::Rect frame = view()->frame();
            frame.origin.y = bottom;
            view()->setFrame(frame);
        },
        [this, weak, run](bool /*finished*/) {
            // The sharer may be gone when the slide ends. The weak pointer has to be tested first,
            // because shareRun_ is read through the bare this.
            if (weak.lock() && run == shareRun_) {
                dismissLater();
            }
        });
}

void MicroblogComposeSharer::dismissLater() {
    const unsigned run = shareRun_;
    platform::RunLoop::main().performAfter(this, "dismiss", kSkipDelay, [this, run] {
        // A share opened meanwhile keeps its screen.
        if (run == shareRun_) {
            dismiss();
        }
    });
}

MicroblogComposeSharer::~MicroblogComposeSharer() {
    // The delayed dismiss holds a bare this, so it must be cancelled before the object goes.
    platform::RunLoop::main().cancelPerforms(this);
}

void MicroblogComposeSharer::didStartSend() {
    // Locks the form and both its buttons until didFinishSend, so that a second tap can't post the
    // same text twice.
    formView_->setUserInteractionEnabled(false);
    doneButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    sendingActivityView_->setHidden(false);
    sendingActivityView_->startAnimating();
}

void MicroblogComposeSharer::didFinishSend() {
    formView_->setUserInteractionEnabled(true);
    doneButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
    sendingActivityView_->stopAnimating();
}

// The login is read again before every send: another sharer may have signed out meanwhile.
void MicroblogComposeSharer::sendButtonAction() {
    readStoredLogin();
    if (!loginIsValid()) {
        // The send is not resumed after the login. loginSucceeded only shows the form again, with
        // its text, and the person has to tap send once more.
        login();
        return;
    }
    // Text is required even when a picture is attached; without it the tap does nothing and no
    // message shows.
    if (textIsEmpty(bodyTextView_->text())) {
        return;
    }
    didStartSend();
    send();
}

void MicroblogComposeSharer::removeButtonAction() {
    attachmentImageView_->setImage(nullptr);
    attachmentImageView_->setHidden(true);
    removeButton_->setHidden(true);
}

void MicroblogComposeSharer::doneButtonAction() {
    bodyTextView_->resignFirstResponder();
}

void MicroblogComposeSharer::clickedButtonAtIndex(platform::AlertView& /*alert*/, int /*index*/) {
    // The index is ignored, so whichever button reports here closes the compose screen.
    hideShare();
}

void MicroblogComposeSharer::didChange(platform::TextInput& /*input*/) {
    resetCount();
}

void MicroblogComposeSharer::loginSucceeded() {
    // A run that was only for the login closes the screen, while a share goes on to the form. The
    // delegate hears after the screen has been told.
    if (onlyOauth()) {
        skipShare(true);
    } else {
        showShare(false);
    }
    if (const auto listener = delegate()) {
        listener->sharerDidOauthSuccessful(*this);
    }
}

void MicroblogComposeSharer::loginCancelled() {
    // Giving up the login also closes the compose form under it, even when the run began as a
    // share.
    skipShare(true);
    if (const auto listener = delegate()) {
        listener->sharerDidOauthCancel(*this);
    }
}

void MicroblogComposeSharer::loginFailed(const std::string& reason) {
    // Unlike a cancel, a failure leaves the screen as it is; the reason goes to the log, and the
    // delegate learns only that the login failed.
    platform::logLine("the microblog login failed: " + reason);
    if (const auto listener = delegate()) {
        listener->sharerDidOauthFail(*this);
    }
}

void MicroblogComposeSharer::postFinished(const platform::Dictionary& reply) {
    if (const auto listener = delegate()) {
        listener->didRequestFinish(*this, SharerRequest::Share, reply);
    }
    didFinishSend();
    showWillDismissAlertMessage("", kShared);
    // Starts the slide out right after asking for the message, without waiting for an answer to
    // it.
    cancelButtonAction();
}

void MicroblogComposeSharer::postFailed(const platform::Dictionary& error) {
    if (const auto listener = delegate()) {
        // The error travels through the same callback as a successful reply, so the delegate has
        // to tell them apart by content. The form stays open with its text for another try.
        listener->didRequestFinish(*this, SharerRequest::Share, error);
    }
    didFinishSend();
    showAlertMessage("", kShareFailed);
}

std::optional<std::string> MicroblogComposeSharer::attachedPictureData() const {
    // The picture view doesn't exist until the view has loaded, hence the first test. A picture
    // the person removed gives none as well.
    if (!attachmentImageView_ || !attachmentImageView_->image()) {
        return std::nullopt;
    }
    return attachmentImageView_->image()->jpegData(1.0);
}

}  // namespace vorn::sharekit
