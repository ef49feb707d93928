/*
 * Shows one sent form as a stack of pairs cut from its stored body, with the replies to it below.
 * loadView builds empty containers, then viewDidLoad has parseDataInfo fill and measure them and
 * initContentView place them. The record in dataInfo_ must therefore be set before the view loads.
 * A long form starts collapsed, and the button switches between two heights measured beforehand.
 * Replies that come while the screen is showing are put on top of the list without a new layout.
 */
#include "Classes/Modules/FlexiForm/FlexiFormSentDetail.h"

#include "Classes/Modules/FlexiForm/FlexiFormSubmission.h"
#include "Classes/Screens/FormMessageStore.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::form {
namespace {

constexpr double kMargin = 10;
constexpr double kButtonHeight = 30;

void setHeight(platform::View& view, double height) {
    const platform::Rect frame = view.frame();
    view.setFrame({frame.x(), frame.y(), frame.width(), height});
}

void setY(platform::View& view, double y) {
    const platform::Rect frame = view.frame();
    view.setFrame({frame.x(), y, frame.width(), frame.height()});
}

}  // namespace

// The pairs are held by shared pointers and may outlive this screen, so their plain pointer back
// to it is cleared.
FlexiFormSentDetail::~FlexiFormSentDetail() {
    for (const auto& pair : pairViews_) {
        pair->setDelegate(nullptr);
    }
}

void FlexiFormSentDetail::loadView() {
    VornBaseViewController::loadView();
    const platform::Rect bounds = view()->bounds();
    const double width = bounds.width() - 2 * kMargin;
    containerScrollView_ = std::make_shared<platform::ScrollView>(bounds);
    // Only the width counts at this point, since the pairs and replies are built to it; the
    // heights follow in initContentView.
    contentView_ = std::make_shared<platform::View>(platform::Rect{kMargin, kMargin, width, 0});
    contentView_->setBackgroundColor(platform::Color::white());
    contentView_->setCornerRadius(3);
    formView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, 0});
    // All pairs stay in this view even when collapsed, and clipping is what hides the rest;
    // without it they would draw over the button and the replies.
    formView_->setClipsToBounds(true);
    expandButton_ = std::make_shared<platform::Button>(
        platform::ButtonType::Custom, platform::Rect{kMargin, 0, width - 2 * kMargin, kButtonHeight});
    expandButton_->setTitle(screens::languageText("FLEXIFORM_SHOWMORE"));
    expandButton_->setTitleColor(platform::Color::gray());
    expandButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { expandButtonAction(); });
    lineImageView_ = std::make_shared<platform::View>(platform::Rect{kMargin, 0, width - 2 * kMargin, 1});
    lineImageView_->setBackgroundColor(platform::Color::white(0.85));
    messageView_ = std::make_shared<platform::View>(platform::Rect{kMargin, 0, width, 0});
    // Hidden until initContentView has given it a place below the form.
    messageView_->setHidden(true);
    contentView_->addSubview(formView_);
    contentView_->addSubview(expandButton_);
    contentView_->addSubview(lineImageView_);
    containerScrollView_->addSubview(contentView_);
    containerScrollView_->addSubview(messageView_);
    view()->addSubview(containerScrollView_);
}

void FlexiFormSentDetail::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    receiveViewList_.clear();
    showContentView_ = false;
    initView();
}

// The order matters: the tab id is needed to look up the stored replies, and the measured heights
// are needed for the layout.
void FlexiFormSentDetail::initView() {
    const platform::Rect frame = containerScrollView_->frame();
    containerScrollView_->setFrame(
        {frame.x(), 0, frame.width(), getViewFrameHeight() - getTopMargin() - getBottomMargin()});
    customTabId_ = platform::stringForKey(controllerInfo(), "TabId");
    parseDataInfo();
    initContentView();
}

void FlexiFormSentDetail::parseDataInfo() {
    const std::string body = platform::stringForKey(dataInfo_, "body");
    const std::vector<std::string> segments =
        body.empty() ? std::vector<std::string>{} : platform::split(body, kBodySeparator);
    // With no more than kCollapsedPairs pairs both heights come out equal, so there is nothing to
    // expand.
    expandButton_->setHidden(segments.size() <= kCollapsedPairs);
    double y = 5;
    formHeightWhenHide_ = y;
    for (std::size_t index = 0; index < segments.size(); ++index) {
        auto pair = std::make_shared<FormContentView>(platform::Rect{0, y, formView_->bounds().width(), 0},
                                                      segments[index]);
        if (pair->showingImageView()) {
            pair->setDelegate(this);
        }
        formView_->addSubview(pair);
        y += pair->frame().height();
        // The collapsed height stops growing after the first kCollapsedPairs pairs. If that were
        // 2, three pairs of height 40 would give 85 collapsed and 125 in full, counting the 5
        // above them; an empty body leaves both at 5.
        if (index < kCollapsedPairs) {
            formHeightWhenHide_ = y;
        }
        pairViews_.push_back(std::move(pair));
    }
    formHeightWhenShow_ = y;

    double replyY = 5;
    if (screens::FormMessageStore* store = screens::ScreenContext::shared().formMessageStore()) {
        for (const auto& reply :
             store->loadReceiveMessages(platform::stringForKey(dataInfo_, "id"), customTabId_)) {
            auto replyView = std::make_shared<FormReceiveView>(
                platform::Rect{0, replyY, messageView_->bounds().width(), 0}, reply);
            messageView_->addSubview(replyView);
            replyY += replyView->frame().height();
            receiveViewList_.push_back(std::move(replyView));
        }
    }
    setHeight(*messageView_, replyY + 10);
}

// Stacks everything from the chosen form height downwards, each step reading the frame set just
// before it. For a form height of 85 the button goes to 105 and the line to 145, the content view
// becomes 156 high and the replies start at 176. With the button hidden the line moves up to 105
// and the replies to 136.
void FlexiFormSentDetail::initContentView() {
    const double formHeight = showContentView_ ? formHeightWhenShow_ : formHeightWhenHide_;
    platform::Animation::animate(platform::Duration(0.2), [this, formHeight] {
        setHeight(*formView_, formHeight);
        setY(*expandButton_, formHeight + 20);
        setY(*lineImageView_,
             expandButton_->isHidden() ? formHeight + 20 : expandButton_->frame().maxY() + 10);
        setHeight(*contentView_, lineImageView_->frame().maxY() + 10);
        setY(*messageView_, contentView_->frame().maxY() + 10);
        messageView_->setHidden(false);
    });
    // Reads the frame set in the block above, so the block must have run by now.
    containerScrollView_->setContentSize({320, messageView_->frame().maxY()});
}

void FlexiFormSentDetail::expandButtonAction() {
    // Flipped first, because initContentView picks the height from it.
    showContentView_ = !showContentView_;
    initContentView();
    expandButton_->setTitle(
        screens::languageText(showContentView_ ? "FLEXIFORM_HIDDEN" : "FLEXIFORM_SHOWMORE"));
}

void FlexiFormSentDetail::receiveMessage(const platform::Notification& notification) {
    const auto* reply = notification.objectAs<platform::Dictionary>();
    // The notification isn't tied to one form, so replies to other forms are dropped by id.
    if (reply == nullptr || platform::stringForKey(*reply, "id") != platform::stringForKey(dataInfo_, "id")) {
        return;
    }
    auto replyView =
        std::make_shared<FormReceiveView>(platform::Rect{0, 5, view()->bounds().width() - 20, 0}, *reply);
    const double height = replyView->frame().height();
    setHeight(*messageView_, messageView_->frame().height() + height);
    const platform::Size content = containerScrollView_->contentSize();
    containerScrollView_->setContentSize({content.width, content.height + height});
    // Moves the earlier replies down to free the top place at 5. If one reply of height 40 is
    // shown and one of 30 arrives, the old one goes from 5 to 35 and the message view grows from
    // 55 to 85. The new view joins the list only after this loop, or it would be shifted too.
    for (const auto& shown : receiveViewList_) {
        setY(*shown, shown->frame().y() + height);
    }
    messageView_->addSubview(replyView);
    receiveViewList_.push_back(std::move(replyView));
}

void FlexiFormSentDetail::FormContentViewImageAction(const std::string& imagePath) {
    auto gallery = screens::createScreen(galleryClassName());
    if (!gallery || navigationController() == nullptr) {
        return;
    }
    // The picture has to be handed over before the push, which gives the gallery away.
    if (auto* receiver = dynamic_cast<DataResourceReceiver*>(gallery.get())) {
        receiver->setDataResource(platform::Dictionary::array({{{"pictureURL", imagePath}}}));
    }
    navigationController()->pushViewController(std::move(gallery), true);
}

void FlexiFormSentDetail::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    // Paired with stopObservingAll in viewWillDisappear; otherwise coming back from the gallery
    // would add a second observer and insert each reply twice.
    observations_.observe(
        screens::kReceiveFormMessageNotification,
        [this](const platform::Notification& notification) { receiveMessage(notification); });
}

void FlexiFormSentDetail::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    observations_.stopObservingAll();
}

}  // namespace vorn::form
