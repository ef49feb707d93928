// The camera reader: a screen over the camera that decodes QR codes and barcodes with zbar and reports
// the symbols it found to its delegate. Here the camera sees what it is shown: a picture (the console's
// `scan FILE`, or a test) is decoded for real; a picture without any symbol leaves the reader looking.
#pragma once

#include <string>
#include <vector>

#include "Platform/UI/Image.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

struct DecodedSymbol {
    std::string type;  // zbar's name of the symbology ("QR-Code", "EAN-13", ...)
    std::string data;  // the decoded text
};

// Every symbol zbar finds in the picture, in its order; none for a picture without one. A QR code whose
// bytes are UTF-8 reads as UTF-8; other bytes as zbar reads them.
std::vector<DecodedSymbol> decodeSymbols(const Image& picture);

class BarcodeReaderController;

class BarcodeReaderDelegate {
  public:
    virtual ~BarcodeReaderDelegate() = default;
    // The symbols of one picture, at least one.
    virtual void didFinishPickingSymbols(BarcodeReaderController& reader,
                                         const std::vector<DecodedSymbol>& symbols) = 0;
};

// The reader's view, laid over the window while it scans: it leads back to its reader (the console finds the
// reader on screen through it).
class BarcodeReaderView final : public View {
  public:
    explicit BarcodeReaderView(BarcodeReaderController* reader) : reader_(reader) {}
    std::string_view kind() const override { return "BarcodeReaderView"; }
    // None once the reader is gone.
    BarcodeReaderController* reader() const { return reader_; }
    void forgetReader() { reader_ = nullptr; }

  private:
    BarcodeReaderController* reader_;
};

class BarcodeReaderController : public ViewController {
  public:
    ~BarcodeReaderController() override;

    // Not owned.
    void setReaderDelegate(BarcodeReaderDelegate* delegate) { delegate_ = delegate; }
    void setShowsReaderControls(bool shows) { showsControls_ = shows; }
    bool showsReaderControls() const { return showsControls_; }
    void setSupportedOrientationsMask(unsigned mask) { orientations_ = mask; }
    unsigned supportedInterfaceOrientations() const override { return orientations_; }

    // The camera sees the picture: answers how many symbols it read (the delegate hears of them).
    std::size_t see(const Image& picture);

    void loadView() override;

  private:
    BarcodeReaderDelegate* delegate_ = nullptr;
    bool showsControls_ = true;
    unsigned orientations_ = InterfaceOrientationMask::Portrait;
};

}  // namespace vorn::platform
