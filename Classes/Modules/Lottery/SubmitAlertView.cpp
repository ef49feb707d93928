/*
 * Builds the dialog's views once, then places them by a running y that goes down the panel.
 * Creation has to go through create(), because the layout dereferences the views setup() makes and
 * passes shared_from_this() to the key window, which a constructor can't do. The optional labels
 * double as flags: a null label takes no height and is skipped. Both ways of closing run through
 * dismissAnimated() to teardown(), which cuts the raw pointers back to this dialog before it
 * leaves the window. Two flags remember a keyboard lift, so that it is undone once.
 */
#include "Classes/Modules/Lottery/SubmitAlertView.h"

#include <vector>

#include "Classes/Modules/Lottery/ClaimForm.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/UI/AlertAnnouncement.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace vorn {
namespace {

// The panel's 300 less a margin of 10 on either side; change it together with kPanelWidth and
// kMargin.
constexpr double kInnerWidth = 280;
constexpr double kMargin = 10;
// validateLayout() uses literal offsets built on this height: a gap of 10, the 45 of the first
// field and another 10 give 65 for the second field, and 45 more give 110 for its lower edge.
constexpr double kFieldHeight = 45;
constexpr double kButtonHeight = 44;
constexpr double kMoveSeconds = 0.1;
constexpr const char* kHeadlineBandColour = "#f78907";
constexpr const char* kHeadlineColour = "#fff000";
constexpr const char* kFieldBorderColour = "#dddddd";
constexpr const char* kLineColour = "#E6E6E6";
constexpr const char* kButtonTitleColour = "#3366cc";
constexpr const char* kGiveUpQuestion = "确定放弃领取奖品";

platform::Color colour(const char* text) {
    return screens::colorOfText(Text(text));
}

// Empty when there is no key window; validateLayout() then computes frames but adds the dialog to
// nothing.
platform::Rect windowBounds() {
    const auto& window = platform::Application::shared().keyWindow();
    return window ? window->bounds() : platform::Rect{};
}

// One step of a bounce: the panel's scale reaches `scale` after `seconds`.
struct ScaleStep {
    double scale;
    double seconds;
};

// Runs the steps one after the other, then `done` with whether every step finished.
void animateScales(const std::shared_ptr<platform::View>& view, std::vector<ScaleStep> steps,
                   std::function<void(bool)> done) {
    // The recursion ends here once the last step has finished, hence true. `done` may itself be
    // empty, as show() passes it.
    if (steps.empty()) {
        if (done) {
            done(true);
        }
        return;
    }
    // A copy, because the erase shifts the next step into the front slot.
    const ScaleStep step = steps.front();
    steps.erase(steps.begin());
    platform::Animation::animate(
        platform::Duration(step.seconds),
        [&view, step] { view->setTransform(platform::Transform::scale(step.scale)); },
        [weakView = std::weak_ptr<platform::View>(view), steps = std::move(steps),
         done = std::move(done)](bool finished) mutable {
            // The view is held weakly, so a running bounce doesn't keep a closed panel alive. If
            // the view has gone or a step was cut short, the remaining steps are dropped.
            const auto alive = weakView.lock();
            if (!alive || !finished) {
                if (done) {
                    done(false);
                }
                return;
            }
            animateScales(alive, std::move(steps), std::move(done));
        });
}

}  // namespace

std::shared_ptr<SubmitAlertView> SubmitAlertView::create(std::optional<std::string> title,
                                                         std::optional<std::string> message,
                                                         SubmitAlertViewDelegate* delegate) {
    auto dialog = std::make_shared<SubmitAlertView>(std::move(title), std::move(message), delegate);
    // setup() has to come first, as it makes the views that validateLayout() sizes. The layout
    // also adds the dialog to the key window, so it is there before show() is called.
    dialog->setup();
    dialog->validateLayout();
    return dialog;
}

SubmitAlertView::SubmitAlertView(std::optional<std::string> title, std::optional<std::string> message,
                                 SubmitAlertViewDelegate* delegate)
    : View(windowBounds()), title_(std::move(title)), message_(std::move(message)), delegate_(delegate) {}

void SubmitAlertView::setup() {
    // Comes first because the later steps add their views to containerView_.
    setupContainerView();
    updateMessageLabel();
    updateTitleLabel();
    initLineView();
    initTextFieldArea();
}

void SubmitAlertView::setupContainerView() {
    // The dimming is a sibling of the panel, not its parent, so the alpha of 0.7 doesn't fade the
    // panel. Being added first, it lies beneath.
    backGroundView_ = std::make_shared<platform::View>(bounds());
    backGroundView_->setBackgroundColor(platform::Color::black());
    backGroundView_->setAlpha(0.7);
    addSubview(backGroundView_);
    containerView_ = std::make_shared<platform::View>();
    containerView_->setBackgroundColor(platform::Color::white());
    containerView_->setCornerRadius(5);
    // Makes the headline band, which reaches the panel's edges, follow the rounded corners.
    containerView_->setClipsToBounds(true);
    addSubview(containerView_);
}

void SubmitAlertView::updateMessageLabel() {
    topView_ = std::make_shared<platform::View>();
    topView_->setBackgroundColor(colour(kHeadlineBandColour));
    containerView_->addSubview(topView_);
    // Without a headline the band exists but is given no frame, and messageLabel_ stays null,
    // which tells the height and layout code to leave it out.
    if (!message_) {
        return;
    }
    messageLabel_ = std::make_shared<platform::Label>();
    messageLabel_->setText(*message_);
    messageLabel_->setFont(platform::Font::systemFont(17));
    messageLabel_->setTextColor(colour(kHeadlineColour));
    messageLabel_->setTextAlignment(platform::TextAlignment::Center);
    // heightForMessageLabel() measures with the same limit of 3 lines; if the two differ, the text
    // is cut or leaves a gap.
    messageLabel_->setNumberOfLines(3);
    topView_->addSubview(messageLabel_);
}

void SubmitAlertView::updateTitleLabel() {
    if (!title_) {
        return;
    }
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(*title_);
    titleLabel_->setFont(platform::Font::systemFont(12));
    titleLabel_->setTextColor(platform::Color::black());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(1);
    // A long instruction shrinks to fit its single line, which is why heightForTitleLabel()
    // measures with displayedFont() and not the 12-point font set above.
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    containerView_->addSubview(titleLabel_);
}

void SubmitAlertView::initLineView() {
    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colour(kLineColour));
    containerView_->addSubview(lineView_);
}

std::shared_ptr<platform::TextField> SubmitAlertView::makeField(const std::string& placeholder) {
    // Centred in its frame: 12 above, 21 of field and 12 below make the 45 of kFieldHeight, with 2
    // left free at either side.
    auto field = std::make_shared<platform::TextField>(platform::Rect{2, 12, kInnerWidth - 4, 21});
    field->setFont(platform::Font::systemFont(14));
    field->setTextColor(platform::Color::black());
    field->setPlaceholder(placeholder);
    return field;
}

std::shared_ptr<platform::View> SubmitAlertView::makeFieldFrame() {
    auto frame = std::make_shared<platform::View>();
    frame->setBackgroundColor(platform::Color::clear());
    frame->setCornerRadius(2);
    frame->setBorderWidth(0.5);
    frame->setBorderColor(colour(kFieldBorderColour));
    return frame;
}

// Both fields share one keyboard bar with a "确认" button, which the window shows above the keyboard
// while a field is edited.
void SubmitAlertView::initTextFieldArea() {
    nameView_ = makeFieldFrame();
    nameField_ = makeField("请输入姓名");
    nameView_->addSubview(nameField_);
    mobileView_ = makeFieldFrame();
    mobileField_ = makeField("请输入手机号码");
    // A number pad has no return key, so editing here ends through the keyboard bar's button and
    // not through shouldReturn().
    mobileField_->setKeyboardType(platform::KeyboardType::NumberPad);
    mobileView_->addSubview(mobileField_);
    keyboardBar_ = screens::makeDoneToolbar([this] { doneButtonAction(); }, "确认");
    nameField_->setInputAccessoryView(keyboardBar_);
    mobileField_->setInputAccessoryView(keyboardBar_);
    for (const auto& field : {nameField_, mobileField_}) {
        // A raw pointer to this dialog, which teardown() clears again.
        field->setDelegate(this);
    }
    containerView_->addSubview(nameView_);
    containerView_->addSubview(mobileView_);

    const auto makeButton = [this](int tag, const SubmitAlertItem& item) {
        auto button = std::make_shared<platform::Button>();
        button->setTag(tag);
        button->setTitle(item.title);
        button->titleLabel().setFont(platform::Font::systemFont(14));
        button->setTitleColor(colour(kButtonTitleColour), platform::ControlState::Normal);
        button->setTitleColor(colour(kButtonTitleColour), platform::ControlState::Highlighted);
        button->setBackgroundColor(platform::Color::clear());
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this, tag](platform::Control&) { buttonAction(tag); });
        containerView_->addSubview(button);
        return button;
    };
    // Filled before the buttons are made, since they take their titles from these records.
    items_ = {SubmitAlertItem{languageText("CONFIRM_STRING")},
              SubmitAlertItem{languageText("CANCEL_STRING")}};
    confirmButton_ = makeButton(kConfirmTag, items_[0]);
    cancelButton_ = makeButton(kCancelTag, items_[1]);
    buttonSeparator_ = std::make_shared<platform::View>();
    buttonSeparator_->setBackgroundColor(colour(kLineColour));
    containerView_->addSubview(buttonSeparator_);
}

double SubmitAlertView::heightForMessageLabel() const {
    if (!messageLabel_) {
        return 0;
    }
    const platform::Font& font = messageLabel_->font();
    // At least one line high, so an empty headline still gets a band. message_ can be dereferenced
    // because the label exists only when it has a value.
    return std::max(font.lineHeight(), font.sizeOf(*message_, kInnerWidth, 3).height);
}

double SubmitAlertView::heightForTitleLabel() const {
    if (!titleLabel_) {
        return 0;
    }
    return titleLabel_->displayedFont().sizeOf(*title_, kInnerWidth, 1).height;
}

double SubmitAlertView::preferredHeight() const {
    // Has to add up the way validateLayout() does. With a headline 20 high and an instruction 14
    // high: 20 + 20 = 40, + 10 + 14 = 64, + 116 + 54 = 234. The layout then puts the buttons from
    // 185 to 229, within the panel.
    double height = messageLabel_ ? heightForMessageLabel() + 20 : 0;
    if (titleLabel_) {
        height = (height > 10 ? height + 10 : height) + heightForTitleLabel();
    }
    if (height > 10) {
        height += 116;
    }
    return height + 54;
}

void SubmitAlertView::validateLayout() {
    const platform::Rect window = windowBounds();
    setFrame(window);
    backGroundView_->setFrame({0, 0, window.width(), window.height()});
    const double panelHeight = preferredHeight();
    // A bounce leaves a scale on the panel, which would distort the frame set next, so it is taken
    // off first.
    containerView_->setTransform(platform::Transform::identity());
    containerView_->setFrame(
        {(window.width() - kPanelWidth) / 2, (window.height() - panelHeight) / 2, kPanelWidth, panelHeight});
    // Read right after placing, so a later keyboard lift doesn't alter it.
    containerViewY_ = containerView_->frame().y();

    double y = 0;
    if (messageLabel_) {
        const double headline = heightForMessageLabel();
        messageLabel_->setFrame({kMargin, kMargin, kInnerWidth, headline});
        topView_->setFrame({0, 0, kPanelWidth, headline + 20});
        y = headline + 20;
    }
    if (titleLabel_) {
        // The gap belongs below a headline; without one the instruction starts at the panel's top.
        if (y > 10) {
            y += 10;
        }
        const double line = heightForTitleLabel();
        titleLabel_->setFrame({kMargin, y, kInnerWidth, line});
        y += line;
    }
    nameView_->setFrame({kMargin, y + 10, kInnerWidth, kFieldHeight});
    mobileView_->setFrame({kMargin, y + 65, kInnerWidth, kFieldHeight});
    // With y at 64 the fields start at 74 and 129, the second ends at 174, the line lies at 184
    // and the buttons begin at 185.
    double buttonsTop = y + 110;
    if (buttonsTop > 10) {
        buttonsTop += 10;
    }
    lineView_->setFrame({0, buttonsTop, kPanelWidth, 1});
    buttonsTop += 1;
    confirmButton_->setFrame({0, buttonsTop, kPanelWidth / 2, kButtonHeight});
    cancelButton_->setFrame({kPanelWidth / 2, buttonsTop, kPanelWidth / 2, kButtonHeight});
    buttonSeparator_->setFrame({kPanelWidth / 2, buttonsTop, 1, kButtonHeight});

    // Both create() and show() come through here; the superview check keeps a dialog already in
    // place from being added and announced again.
    if (const auto& keyWindow = platform::Application::shared().keyWindow();
        keyWindow && superview() == nullptr) {
        keyWindow->addSubview(shared_from_this());
        platform::announceAlertShown(*this);
    }
}

void SubmitAlertView::show() {
    validateLayout();
    // Has to follow the layout, which resets the transform. The panel grows past its size to 1.2,
    // dips to 0.9 and settles at 1, half a second in all.
    containerView_->setTransform(platform::Transform::scale(0.01));
    animateScales(containerView_, {{1.2, 0.2}, {0.9, 0.1}, {1, 0.2}}, {});
}

void SubmitAlertView::dismissAnimated(bool animated) {
    if (!animated) {
        teardown();
        return;
    }
    // Teardown waits for the 0.35 seconds of steps, but also runs if they are cut short, so
    // `finished` is ignored. `this` is used only after the weak pointer shows that the dialog
    // still exists.
    animateScales(containerView_, {{1.2, 0.14}, {0.01, 0.21}},
                  [weakSelf = std::weak_ptr<View>(shared_from_this()), this](bool /*finished*/) {
                      if (weakSelf.lock()) {
                          teardown();
                      }
                  });
}

void SubmitAlertView::teardown() {
    delegate_ = nullptr;
    if (giveUpAlert_) {
        // The alert was given this dialog as a raw delegate and may still be open.
        giveUpAlert_->setDelegate(nullptr);
    }
    for (const auto& field : {nameField_, mobileField_}) {
        // Cleared before the field gives up focus, so that this can't call back into the closing
        // dialog.
        field->setDelegate(nullptr);
        field->resignFirstResponder();
    }
    // Leaving the window may release the last owner, so the dialog is held until this method
    // returns.
    const auto keepAlive = shared_from_this();
    removeFromSuperview();
}

void SubmitAlertView::buttonAction(int tag) {
    if (tag == kCancelTag) {
        // Kept in a member so that teardown() can detach from it. The dialog stays open until
        // clickedButtonAtIndex() gets the answer.
        giveUpAlert_ = std::make_shared<platform::AlertView>(
            languageText("TIP_STRING"), kGiveUpQuestion, this, languageText("CONFIRM_STRING"),
            std::vector<std::string>{languageText("CANCEL_STRING")});
        giveUpAlert_->show();
        return;
    }
    const std::string& name = nameField_->text();
    const std::string& mobile = mobileField_->text();
    // A bad field ends here: the delegate hears nothing and the dialog stays open with the typed
    // text. This alert's answer doesn't matter, hence no delegate.
    if (const auto error = lottery::claimFormError(name, mobile)) {
        std::make_shared<platform::AlertView>(languageText("TIP_STRING"), *error, nullptr,
                                              languageText("CONFIRM_STRING"))
            ->show();
        return;
    }
    // The delegate may let go of the dialog during the call, yet dismissAnimated() still has to
    // run on it.
    const auto keepAlive = shared_from_this();
    if (delegate_ != nullptr) {
        delegate_->submitAlertViewConfirm(*this, platform::Dictionary{{"name", name}, {"mobile", mobile}});
    }
    dismissAnimated(true);
}

// The confirmation of giving up: its cancel button is "CONFIRM_STRING".
void SubmitAlertView::clickedButtonAtIndex(platform::AlertView& alert, int index) {
    // The other button keeps the dialog open, with the fields as they were.
    if (index != alert.cancelButtonIndex()) {
        return;
    }
    const auto keepAlive = shared_from_this();
    if (delegate_ != nullptr) {
        delegate_->submitAlertViewCancel(*this);
    }
    dismissAnimated(true);
}

// The first field edited lifts the panel once; a field edited while it is up changes nothing.
bool SubmitAlertView::shouldBeginEditing(platform::TextInput& input) {
    // Tapping the name lifts the panel by 75 and sets nameClick_; moving on to the mobile number
    // finds that flag set, so neither the panel nor mobileClick_ changes. At most one flag is set
    // this way.
    if (!nameClick_ && !mobileClick_) {
        movePanel(-kKeyboardLift);
        (&input == nameField_.get() ? nameClick_ : mobileClick_) = true;
    }
    return true;
}

bool SubmitAlertView::shouldReturn(platform::TextInput& input) {
    input.resignFirstResponder();
    changeDialogLocation();
    return true;
}

void SubmitAlertView::doneButtonAction() {
    changeDialogLocation();
    // The bar is shared and doesn't tell which field is being edited, so both give up focus.
    nameField_->resignFirstResponder();
    mobileField_->resignFirstResponder();
}

void SubmitAlertView::changeDialogLocation() {
    // Undoes the lift recorded by shouldBeginEditing() and clears its flag, so a second call moves
    // nothing.
    for (bool* moved : {&nameClick_, &mobileClick_}) {
        if (*moved) {
            movePanel(kKeyboardLift);
            *moved = false;
        }
    }
}

void SubmitAlertView::movePanel(double distance) {
    platform::Animation::animate(platform::Duration(kMoveSeconds), [this, distance] {
        // Moves relative to the present centre, negative being up, so a lift and its undoing
        // cancel out.
        const platform::Point centre = containerView_->center();
        containerView_->setCenter({centre.x, centre.y + distance});
    });
}

}  // namespace vorn
