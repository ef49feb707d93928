#include "Platform/Sdk/BarcodeReaderController.h"

#include <zbar.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Platform/UI/Screen.h"

namespace vorn::platform {
namespace {

struct ScannerDeleter {
    void operator()(zbar::zbar_image_scanner_t* scanner) const { zbar::zbar_image_scanner_destroy(scanner); }
};
struct ImageDeleter {
    void operator()(zbar::zbar_image_t* image) const { zbar::zbar_image_destroy(image); }
};

// One byte of luminance per pixel, over white where the picture is clear.
std::vector<unsigned char> luminance(const Image& picture) {
    const int width = picture.pixelWidth();
    const int height = picture.pixelHeight();
    std::vector<unsigned char> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = picture.pixelAt(x, y);
            const double luma = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
            const double overWhite = luma * c.alpha + (1 - c.alpha);
            grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)] =
                static_cast<unsigned char>(std::lround(std::clamp(overWhite, 0.0, 1.0) * 255));
        }
    }
    return grey;
}

}  // namespace

std::vector<DecodedSymbol> decodeSymbols(const Image& picture) {
    std::vector<DecodedSymbol> symbols;
    const int width = picture.pixelWidth();
    const int height = picture.pixelHeight();
    if (width <= 0 || height <= 0) {
        return symbols;
    }
    const std::vector<unsigned char> grey = luminance(picture);
    const std::unique_ptr<zbar::zbar_image_scanner_t, ScannerDeleter> scanner(
        zbar::zbar_image_scanner_create());
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    const std::unique_ptr<zbar::zbar_image_t, ImageDeleter> image(zbar::zbar_image_create());
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    // zbar only reads the bytes; no cleanup handler, they stay ours.
    zbar::zbar_image_set_data(image.get(), grey.data(), grey.size(), nullptr);
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) {
        return symbols;
    }
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol != nullptr;
         symbol = zbar::zbar_symbol_next(symbol)) {
        const char* data = zbar::zbar_symbol_get_data(symbol);
        symbols.push_back({zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(symbol)),
                           std::string(data, zbar::zbar_symbol_get_data_length(symbol))});
    }
    return symbols;
}

std::size_t BarcodeReaderController::see(const Image& picture) {
    const std::vector<DecodedSymbol> symbols = decodeSymbols(picture);
    if (!symbols.empty() && delegate_ != nullptr) {
        delegate_->didFinishPickingSymbols(*this, symbols);
    }
    return symbols.size();
}

BarcodeReaderController::~BarcodeReaderController() {
    if (auto* shown = dynamic_cast<BarcodeReaderView*>(loadedView().get())) {
        shown->forgetReader();
    }
}

void BarcodeReaderController::loadView() {
    auto reader = std::make_shared<BarcodeReaderView>(this);
    reader->setFrame(Screen::main().bounds());
    reader->setBackgroundColor(Color::black());
    setView(std::move(reader));
}

}  // namespace vorn::platform
