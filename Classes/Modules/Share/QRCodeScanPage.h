// The QR scan page: a scan button lays the camera reader over the key window with a cancel bar; the first
// symbol it decodes shows in a bordered text area, with a jump button for a link ("http://", "https://"
// or "www" at its start) or a copy button for any other text that is not blank.
//
// The reader and its cancel bar are made at the first scan of a page and kept. Before any reader was ever
// made the camera permission is not checked (the system asks when the camera starts); from then on a
// refused camera gets an alert and no reader.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/Sdk/BarcodeReaderController.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class QRCodeScanPage : public VornBaseViewController, public platform::BarcodeReaderDelegate {
  public:
    static constexpr int kScanTag = 101;
    static constexpr int kJumpTag = 102;
    static constexpr int kCopyTag = 103;
    // Written once the first reader exists, on either page, and kept for ever.
    static constexpr const char* kScannerOpenedKey = "IsQRCodeScnnerOpened";

    ~QRCodeScanPage() override;

    void beginQRCodeAction();
    void didFinishPickingSymbols(platform::BarcodeReaderController& reader,
                                 const std::vector<platform::DecodedSymbol>& symbols) override;
    void dismissQRCodeScanner();
    void buttonAction(const platform::Button& sender);

    const std::shared_ptr<platform::BarcodeReaderController>& qrcodeScanner() const { return qrcodeScanner_; }
    const std::shared_ptr<platform::Button>& canelButton() const { return canelButton_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::ScrollView>& contentScrollView() const { return contentScrollView_; }
    const std::shared_ptr<platform::Button>& scanButton() const { return scanButton_; }
    const std::shared_ptr<platform::Button>& jumpButton() const { return jumpButton_; }
    const std::shared_ptr<platform::Button>& copyButton() const { return copyButton_; }

    void loadView() override;
    void viewDidLoad() override;

  protected:
    virtual void initView();

  private:
    void jump();
    void copyText();
    std::shared_ptr<platform::Button> makeButton(const std::string& title, int tag, double y);

    std::shared_ptr<platform::BarcodeReaderController> qrcodeScanner_;
    std::shared_ptr<platform::Button> canelButton_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<platform::Button> scanButton_;
    std::shared_ptr<platform::Button> jumpButton_;
    std::shared_ptr<platform::Button> copyButton_;
};

// The QR scan module's page; it also closes an open reader when the application switches to the message
// centre ("NOTIFICATION_HIDE_QRCODE").
class QDScan_QRCodeLayout1ViewController final : public QRCodeScanPage {
  protected:
    void initView() override;

  private:
    platform::NotificationObservations hideObservation_;
};

// The second scan module's page: the same without closing on the message centre.
class QuonQRCode_ScanLayout1ViewController final : public QRCodeScanPage {};

}  // namespace vorn
