/*
 * Builds and runs the page of a single push message, leaving the source of its content to the
 * subclass. loadView() creates the views at provisional frames; viewDidLoad() then calls
 * initView(), which sets the container's height and calls showContent(). The subclass answers with
 * layoutContent(), at once or after a request. That call stacks title, bar and body and starts the
 * web view, whose didFinishLoad() sets the final scroll height. Deleting and sharing work from the
 * row in dataInfo_.
 */
#include "Classes/Modules/Message/PushMessageDetailViewController.h"

#include "Classes/Modules/Message/PushMessageShare.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {
namespace {

// The screen's own layout: the title on top, the bar with the time and the two buttons under it,
// the body below the bar.
constexpr double kMargin = 10;
constexpr double kTitleTop = 10;
constexpr double kLineHeight = 20;
constexpr double kBarHeight = 30;
constexpr double kButtonWidth = 40;
constexpr const char* kShareLinkAction = "tabs_getQRCodeByProjectId.action";

std::shared_ptr<platform::Label> multilineLabel(const platform::Rect& frame, double fontSize, bool bold) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(bold ? platform::Font::boldSystemFont(fontSize) : platform::Font::systemFont(fontSize));
    return label;
}

// Gives a label every line its text needs in its width.
void fitHeight(platform::Label& label) {
    label.setNumberOfLines(0);
    platform::Rect frame = label.frame();
    // The height of 1e6 is no practical limit, so the label's width alone decides how the text
    // wraps.
    frame.size.height = label.textRectForBounds({0, 0, frame.width(), 1e6}, 0).height();
    label.setFrame(frame);
}

}  // namespace

PushMessageDetailViewController::~PushMessageDetailViewController() {
    // The web view is shared and could outlive this screen, its delegate; clearing the pointer
    // keeps a late load from calling a destroyed object. The web view is null if loadView() never
    // ran.
    if (contentWebView_) {
        contentWebView_->setDelegate(nullptr);
    }
}

void PushMessageDetailViewController::loadView() {
    VornPageViewController::loadView();
    const double width = view()->bounds().width();
    const double innerWidth = width - 2 * kMargin;
    containerScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    briefLabel_ = multilineLabel({kMargin, kTitleTop, innerWidth, kLineHeight}, 17, true);
    buildBar(width);
    // Provisional place under a one-line title: 10 + 20 + 30 + 2 × 15 = 90. layoutContent()
    // arrives at the same 90 when the title needs a height of 20.
    contentScrollView_ = std::make_shared<platform::ScrollView>(
        platform::Rect{kMargin, kTitleTop + kLineHeight + kBarHeight + 2 * kGap, innerWidth, kLineHeight});
    contentLabel_ = multilineLabel({0, 0, innerWidth, kLineHeight}, 15, false);
    contentScrollView_->addSubview(contentLabel_);
    contentWebView_ = std::make_shared<platform::WebView>(contentScrollView_->frame());
    // Added after contentScrollView_, the web view lies over the plain-text label, but stays
    // transparent until didFinishLoad() fades it in.
    contentWebView_->setAlpha(0);
    contentWebView_->setDelegate(this);
    for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
             briefLabel_, barView_, contentScrollView_, contentWebView_}) {
        containerScrollView_->addSubview(part);
    }
    view()->addSubview(containerScrollView_);
}

void PushMessageDetailViewController::buildBar(double width) {
    const double innerWidth = width - 2 * kMargin;
    barView_ = std::make_shared<platform::View>(
        platform::Rect{kMargin, kTitleTop + kLineHeight + kGap, innerWidth, kBarHeight});
    barView_->setBackgroundColor(platform::Color::white(0.93));
    // On a page 320 wide, innerWidth is 300: the date runs from 10 to 210, the delete button from
    // 220 to 260 and the share button from 260 to 300. The date sits (30 - 20) / 2 = 5 below the
    // bar's top.
    dateLabel_ = std::make_shared<platform::Label>(platform::Rect{
        kMargin, (kBarHeight - kLineHeight) / 2, innerWidth - 2 * kButtonWidth - 2 * kMargin, kLineHeight});
    dateLabel_->setFont(platform::Font::systemFont(12));
    dateLabel_->setTextColor(platform::Color::gray());
    deleteButton_ = std::make_shared<platform::Button>(
        platform::Rect{innerWidth - 2 * kButtonWidth, 0, kButtonWidth, kBarHeight});
    deleteButton_->setTitle(screens::languageText("DELETE_STRING"));
    deleteButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control& /*sender*/) { deleteButtonAction(); });
    shareButton_ = std::make_shared<platform::Button>(
        platform::Rect{innerWidth - kButtonWidth, 0, kButtonWidth, kBarHeight});
    shareButton_->setTitle(screens::languageText("SHARE_STRING"));
    shareButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control& /*sender*/) { shareButtonAction(); });
    barView_->addSubview(dateLabel_);
    barView_->addSubview(deleteButton_);
    barView_->addSubview(shareButton_);
}

void PushMessageDetailViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    initView();
}

// The height between the page's margins. The container and the body area are both sized from it,
// so they end at the same line.
double PushMessageDetailViewController::contentHeight() const {
    return getViewFrameHeight() - getTopMargin() - getBottomMargin();
}

void PushMessageDetailViewController::initView() {
    barView_->setCornerRadius(kBarCornerRadius);
    platform::Rect container = containerScrollView_->frame();
    containerScrollView_->setFrame({0, 0, container.width(), contentHeight()});
    showContent();
}

void PushMessageDetailViewController::layoutContent(const std::string& title, const std::string& body,
                                                    const std::string& time) {
    briefLabel_->setText(title);
    // The label sizes the body area and reads as plain text; the web view renders the HTML.
    contentLabel_->setText(platform::htmlToPlain(body));
    dateLabel_->setText(time);
    contentWebView_->loadHTMLString(body, "");

    // The order matters: the fitted title places the bar, the bar places the body, and the body
    // takes the height that remains. With a title 40 high, the title ends at 50, the bar runs from
    // 65 to 95 and the body starts at 110.
    fitHeight(*briefLabel_);
    platform::Rect bar = barView_->frame();
    bar.origin.y = briefLabel_->frame().maxY() + kGap;
    barView_->setFrame(bar);
    platform::Rect content = contentScrollView_->frame();
    content.origin.y = bar.maxY() + kGap;
    content.size.height = contentHeight() - content.y();
    contentScrollView_->setFrame(content);
    fitHeight(*contentLabel_);
    // Read after fitHeight(), because the label's bottom edge is the scrollable height.
    contentScrollView_->setContentSize({content.width(), contentLabel_->frame().maxY()});
    // Only the top of the web view follows the body here; its height waits for didFinishLoad(),
    // when the rendered content has a size.
    platform::Rect web = contentWebView_->frame();
    web.origin.y = content.y();
    contentWebView_->setFrame(web);
}

void PushMessageDetailViewController::didFinishLoad(platform::WebView& webView) {
    platform::Animation::animate(kWebFadeSeconds, [&webView] { webView.setAlpha(1); });
    platform::Rect frame = webView.frame();
    for (const std::shared_ptr<platform::View>& subview : webView.subviews()) {
        // The rendered height is read from the scroll view inside the web view. The web view grows
        // to that height, which leaves the scrolling to the outer container; if no such subview is
        // found, the height stays as it was.
        if (auto* scroll = dynamic_cast<platform::ScrollView*>(subview.get())) {
            scroll->setBounces(false);
            frame.size.height = scroll->contentSize().height;
        }
    }
    webView.setFrame(frame);
    webView.setBackgroundColor(platform::Color::clear());
    // The container scrolls down to the web view's bottom edge: a top of 110 and a content height
    // of 900 give 1010.
    containerScrollView_->setContentSize({containerScrollView_->frame().width(), frame.maxY()});
}

void PushMessageDetailViewController::deleteButtonAction() {
    auto alert = std::make_shared<platform::AlertView>(
        "", screens::languageText("CONFIRM_DELETE_MESSAGE_STRING"), nullptr,
        screens::languageText("CANCEL_STRING"),
        std::vector<std::string>{screens::languageText("CONFIRM_STRING")});
    // The wrapper is given a weak reference, so an open alert does not prolong the screen's life.
    alert->setHandler(platform::whileAlive(
        weak_from_this(), platform::AlertView::Handler([this](platform::AlertView& /*alert*/, int index) {
            deleteConfirmed(index);
        })));
    alert->show();
}

void PushMessageDetailViewController::deleteConfirmed(int index) {
    // Any answer other than button 1, such as cancelling, leaves the message alone.
    if (index != kDeleteConfirmIndex) {
        return;
    }
    // The subclass supplies the table, so this serves both kinds of message. The id is the stored
    // row's, even where the text on screen came from the server.
    if (!messageTable().deletePushMessageById(platform::integerForKey(dataInfo_, "ID"))) {
        screens::showMessageAlert(screens::kDeleteFailedText);  // the message stays, and so does its page
        return;
    }
    popController();
}

void PushMessageDetailViewController::shareButtonAction() {
    // A blank link counts as not fetched: after a reply without a usable link, the next tap asks
    // again.
    if (shareLink_ && !platform::isBlank(*shareLink_)) {
        share(*shareLink_);
        return;
    }
    platform::ProgressHud::shared()->show(screens::languageText("WAITING_STRING"));
    const auto& project = screens::ScreenContext::shared().projectInfo();
    // Without project information, or without an id in it, the request still goes out, with an
    // empty projectId.
    platform::Dictionary params{{"projectId", project ? project->projectID.value_or("") : std::string()}};
    sendRequest(
        kShareLinkAction, std::move(params),
        [this](const platform::Dictionary& reply) {
            shareLink_ = VornJsonParser::getDownloadLink(VornJsonParser::parseQRPlatformList(reply));
            share(platform::isBlank(*shareLink_) ? std::string() : *shareLink_);
            platform::ProgressHud::shared()->dismiss();
        },
        [this](const platform::HttpError& /*error*/) {
            // A failed request still opens the share menu, with an empty link. shareLink_ is not
            // changed, so a later tap repeats the request.
            share({});
            platform::ProgressHud::shared()->dismiss();
        });
}

void PushMessageDetailViewController::share(const std::string& link) {
    const std::string displayName = platform::Bundle::mainBundle().infoString("CFBundleDisplayName");
    // Title and body come from the list's row, not from the labels, so a message shown from the
    // server is still shared with its stored text.
    const PushMessageShare text = pushMessageShare(
        platform::stringForKey(dataInfo_, "Title"), platform::stringForKey(dataInfo_, "Body"),
        platform::format(screens::languageText("SHARE_APP_STRING3"), displayName), link);
    screens::presentShareMenu(*this, {text.title, text.content, nullptr, {{"type", "1"}, {"scene", "1"}}});
}

}  // namespace vorn
