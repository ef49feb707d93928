#include "Platform/Sdk/BarcodeReaderController.h"

#include <zbar.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "Platform/Foundation/Utf8.h"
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

// A symbol as one scan found it: its kind, its text and where it stands in the picture.
struct ScannedSymbol {
    zbar::zbar_symbol_type_t type = zbar::ZBAR_NONE;
    std::string data;
    std::vector<std::pair<int, int>> corners;
};

// Every symbol of the picture (width × height bytes of luminance). With `rawQrBytes` a QR code's text is
// its bytes as they stand; without, zbar converts them by its guess at their character set.
std::vector<ScannedSymbol> scan(const std::vector<unsigned char>& grey, int width, int height,
                                bool rawQrBytes) {
    std::vector<ScannedSymbol> found;
    const std::unique_ptr<zbar::zbar_image_scanner_t, ScannerDeleter> scanner(
        zbar::zbar_image_scanner_create());
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    if (rawQrBytes) {
        zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    }
    const std::unique_ptr<zbar::zbar_image_t, ImageDeleter> image(zbar::zbar_image_create());
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    // zbar only reads the bytes; no cleanup handler, they stay ours.
    zbar::zbar_image_set_data(image.get(), grey.data(), grey.size(), nullptr);
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) {
        return found;
    }
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol != nullptr;
         symbol = zbar::zbar_symbol_next(symbol)) {
        ScannedSymbol scanned{
            zbar::zbar_symbol_get_type(symbol),
            std::string(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol)),
            {}};
        for (unsigned corner = 0; corner < zbar::zbar_symbol_get_loc_size(symbol); ++corner) {
            scanned.corners.emplace_back(zbar::zbar_symbol_get_loc_x(symbol, corner),
                                         zbar::zbar_symbol_get_loc_y(symbol, corner));
        }
        found.push_back(std::move(scanned));
    }
    return found;
}

// zbar's own reading of the symbol that stands where `raw` does.
std::optional<std::string> convertedText(const std::vector<ScannedSymbol>& converted,
                                         const ScannedSymbol& raw) {
    for (const ScannedSymbol& symbol : converted) {
        if (symbol.type == raw.type && symbol.corners == raw.corners) {
            return symbol.data;
        }
    }
    return std::nullopt;
}

}  // namespace

// A QR code says nothing of its character set unless it carries an ECI mark, and zbar then guesses: bytes
// that happen to be valid Shift-JIS read as Japanese, which turns most Chinese words written in UTF-8
// into other characters (茶 into "闌ｶ"). UTF-8 bytes are read as UTF-8; only the codes whose bytes are not
// UTF-8 keep zbar's reading (Latin-1, Shift-JIS...), from a second scan.
std::vector<DecodedSymbol> decodeSymbols(const Image& picture) {
    std::vector<DecodedSymbol> symbols;
    const int width = picture.pixelWidth();
    const int height = picture.pixelHeight();
    if (width <= 0 || height <= 0) {
        return symbols;
    }
    const std::vector<unsigned char> grey = luminance(picture);
    const std::vector<ScannedSymbol> raw = scan(grey, width, height, true);
    std::vector<ScannedSymbol> converted;
    for (const ScannedSymbol& symbol : raw) {
        std::string text = symbol.data;
        if (!isValidUtf8(text)) {
            if (converted.empty()) {
                converted = scan(grey, width, height, false);
            }
            text = convertedText(converted, symbol).value_or(validUtf8(symbol.data));
        }
        symbols.push_back({zbar::zbar_get_symbol_name(symbol.type), std::move(text)});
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
