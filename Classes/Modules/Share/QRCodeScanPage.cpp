/*
 * Runs a scan from button to result: beginQRCodeAction puts the reader's view and a cancel bar
 * into the key window, the reader calls didFinishPickingSymbols, and that closes the reader and
 * shows the text with the button that suits it. The label is where the decoded text is kept, and
 * jump and copyText read it back from there. Because the reader and the bar lie in the window and
 * not in the page's own view, leaving the page does not remove them; dismissQRCodeScanner has to.
 */
#include "Classes/Modules/Share/QRCodeScanPage.h"

#include "Classes/Screens/CategoryBarLook.h"
#include "Platform/Device/CameraAccess.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/HandOffAnnouncement.h"
#include "Platform/UI/Window.h"

namespace vorn {
namespace {

constexpr const char* kHideQRCode = "NOTIFICATION_HIDE_QRCODE";
constexpr const char* kCameraRefused =
    "由于您不允许本APP使用摄像机，扫描二维码功能暂不可用。若要正常使用此功能，请到 设置-隐私-相机 "
    "中，打开开关。";
constexpr const char* kCopied = "已经复制到粘贴板";
constexpr double kCopiedSeconds = 1;
constexpr double kCancelBarHeight = 60;
constexpr double kCancelBarWidth = 320;
// The reader turns every way.
constexpr unsigned kAllOrientations = 30;

// The page's own layout (its interface file): the text area, then the three buttons.
constexpr double kMargin = 20;
// The area ends at 200, so the scan button starts at 212 and the place below it at 264.
constexpr double kAreaTop = 20;
constexpr double kAreaHeight = 180;
constexpr double kLabelInset = 8;
constexpr double kButtonHeight = 40;
constexpr double kButtonGap = 12;

// A bare "www" at the start is enough, with or without a dot after it. jump depends on this test:
// it puts the http scheme before a text that has neither web scheme.
bool isLink(const std::string& text) {
    return platform::startsWith(text, "http://") || platform::startsWith(text, "https://") ||
           platform::startsWith(text, "www");
}

}  // namespace

// The delegate is cleared first, so that the reader cannot call back into a page that is being
// destroyed. The views then leave the window, since the cancel bar's handler also points at this
// page.
QRCodeScanPage::~QRCodeScanPage() {
    if (qrcodeScanner_) {
        qrcodeScanner_->setReaderDelegate(nullptr);
    }
    dismissQRCodeScanner();
}

void QRCodeScanPage::loadView() {
    VornBaseViewController::loadView();
    const double width = view()->bounds().width() - 2 * kMargin;
    contentScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect{kMargin, kAreaTop, width, kAreaHeight});
    contentLabel_ = std::make_shared<platform::Label>(
        platform::Rect{kLabelInset, kLabelInset, width - 2 * kLabelInset, 20});
    contentScrollView_->addSubview(contentLabel_);
    view()->addSubview(contentScrollView_);
    double y = kAreaTop + kAreaHeight + kButtonGap;
    scanButton_ = makeButton("扫描二维码", kScanTag, y);
    y += kButtonHeight + kButtonGap;
    // Both buttons take the same place because at most one of them shows at a time. They stay
    // hidden until a scan has given a text.
    jumpButton_ = makeButton("打开链接", kJumpTag, y);
    copyButton_ = makeButton("复制", kCopyTag, y);
    jumpButton_->setHidden(true);
    copyButton_->setHidden(true);
}

std::shared_ptr<platform::Button> QRCodeScanPage::makeButton(const std::string& title, int tag, double y) {
    auto button = std::make_shared<platform::Button>(
        platform::Rect{kMargin, y, view()->bounds().width() - 2 * kMargin, kButtonHeight});
    button->setTitle(title);
    button->setTag(tag);
    // The cast holds because this handler is added to a Button and to no other control.
    button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
        buttonAction(static_cast<platform::Button&>(sender));
    });
    view()->addSubview(button);
    return button;
}

void QRCodeScanPage::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void QRCodeScanPage::initView() {
    contentScrollView_->setBorderWidth(1);
    contentScrollView_->setBorderColor(screens::colorOfText(std::string("#bdbcbd")));
    contentScrollView_->setCornerRadius(5);
}

// The base viewDidLoad reaches this override through the virtual call, and the base step has to be
// kept for the text area's border. A notification that comes while no reader is open finds nothing
// to take down.
void QDScan_QRCodeLayout1ViewController::initView() {
    QRCodeScanPage::initView();
    hideObservation_.observe(kHideQRCode, [this](const platform::Notification&) { dismissQRCodeScanner(); });
}

// The opened flag lives in the user defaults, so it outlasts both the page and the run: a new page
// in a later run checks the permission before it makes its first reader. Every status other than
// Authorized gets the alert, not only a refusal.
void QRCodeScanPage::beginQRCodeAction() {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const bool openedBefore = !platform::isAbsent(defaults.objectForKey(kScannerOpenedKey));
    if (openedBefore &&
        platform::CameraAccess::shared().authorizationStatus() != platform::CameraAuthorization::Authorized) {
        auto alert = std::make_shared<platform::AlertView>("提示", kCameraRefused, nullptr, "确定");
        alert->show();
        return;
    }
    // The window is checked before the reader is made and the flag written, so an attempt without
    // a window leaves both as they were.
    const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow();
    if (!window) {
        platform::logLine("no window to lay the QR reader over");
        return;
    }
    if (!qrcodeScanner_) {
        qrcodeScanner_ = std::make_shared<platform::BarcodeReaderController>();
        qrcodeScanner_->view()->setFrame(window->frame());
        qrcodeScanner_->setReaderDelegate(this);
        // With the reader's own controls off, the page has to supply the cancel bar itself.
        qrcodeScanner_->setShowsReaderControls(false);
        qrcodeScanner_->setSupportedOrientationsMask(kAllOrientations);
        defaults.setInteger(kScannerOpenedKey, 1);
    }
    window->addSubview(qrcodeScanner_->view());
    // The bar is placed once, from the window's height at the first scan: in a window 568 high it
    // starts at 508.
    if (!canelButton_) {
        const double height = window->frame().size.height;
        canelButton_ = std::make_shared<platform::Button>(
            platform::Rect{0, height - kCancelBarHeight, kCancelBarWidth, kCancelBarHeight});
        canelButton_->setTitle("取消");
        canelButton_->setTitleColor(platform::Color::white());
        canelButton_->titleLabel().setFont(platform::Font::systemFont(18));
        canelButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                [this](platform::Control&) { dismissQRCodeScanner(); });
    }
    // Added after the reader's view so that it lies above it and can be tapped.
    window->addSubview(canelButton_);
    // Told as it opens, as the system's picker is: the person now answers the camera, not the page.
    platform::announceHandOffScreen(*qrcodeScanner_);
}

void QRCodeScanPage::didFinishPickingSymbols(platform::BarcodeReaderController& /*reader*/,
                                             const std::vector<platform::DecodedSymbol>& symbols) {
    // Without a symbol the reader stays open and the last result stays on the page.
    if (symbols.empty()) {
        return;
    }
    const std::string& text = symbols.front().data;
    platform::logLine(text);
    dismissQRCodeScanner();
    contentLabel_->setText(text);
    // A link shows jump, other text shows copy, and a blank text shows neither.
    const bool link = isLink(text);
    jumpButton_->setHidden(!link);
    copyButton_->setHidden(link || platform::isBlank(text));
    // The line limit is lifted before measuring, so that the height covers the whole wrapped text
    // at the label's fixed width.
    contentLabel_->setNumberOfLines(0);
    platform::Rect frame = contentLabel_->frame();
    frame.size.height = contentLabel_->sizeThatFits({frame.size.width, 0}).height;
    contentLabel_->setFrame(frame);
    // The label's top inset counts too: a text 300 high gives 308, which scrolls in the 180 high
    // area.
    contentScrollView_->setContentSize(
        {contentScrollView_->frame().size.width, frame.y() + frame.size.height});
}

// Can be called at any time, also before the first scan or twice in a row. isViewLoaded is asked
// first so that closing does not itself load the reader's view. Both objects are kept for the next
// scan.
void QRCodeScanPage::dismissQRCodeScanner() {
    if (qrcodeScanner_ && qrcodeScanner_->isViewLoaded()) {
        qrcodeScanner_->view()->removeFromSuperview();
    }
    if (canelButton_) {
        canelButton_->removeFromSuperview();
    }
}

void QRCodeScanPage::buttonAction(const platform::Button& sender) {
    switch (sender.tag()) {
        case kScanTag:
            beginQRCodeAction();
            break;
        case kJumpTag:
            jump();
            break;
        case kCopyTag:
            copyText();
            break;
        default:
            break;
    }
}

// A link of either web scheme opens as it stands; any other text ("www...") is taken as an http address.
void QRCodeScanPage::jump() {
    const std::string& text = contentLabel_->text();
    const std::string address =
        platform::startsWith(text, "http://") || platform::startsWith(text, "https://")
            ? text
            : platform::format("http://%@", text);
    platform::Application& application = platform::Application::shared();
    // An address that the system has no way to open is dropped without a message.
    if (application.canOpenURL(address)) {
        application.openURL(address);
    }
}

void QRCodeScanPage::copyText() {
    platform::Pasteboard::general().setString(contentLabel_->text());
    showWithStatusWithTimeInterval(kCopied, kCopiedSeconds);
}

}  // namespace vorn
