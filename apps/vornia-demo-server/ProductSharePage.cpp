/*
 * Builds the share page as one HTML string from a product's name, price and picture. The texts are
 * escaped before they are joined to the markup, and the helpers above return them unescaped, so
 * anything added to the page needs the same step.
 */
#include "apps/vornia-demo-server/ProductSharePage.h"

#include <optional>

#include "Platform/Foundation/MarkupText.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::demo {
namespace {

// Zero is a valid price and shows as "￥0.00"; a negative number or a text that does not parse
// gives none, which `shownPrice` turns into its fallback wording.
std::optional<double> priceOf(const std::string& text) {
    const std::optional<double> price = platform::parseFiniteNumber(text);
    return price && *price >= 0 ? price : std::nullopt;
}

// "￥168.00"; as the application reads a price that is no amount, 暂不出售 ("not for sale").
std::string shownPrice(const std::string& text) {
    const auto price = priceOf(text);
    if (!price) {
        return "暂不出售";
    }
    return "￥" + platform::format("%.2f", *price);
}

// The product's picture: its thumbnail, else the first of its pictures.
std::string pictureOf(const platform::Dictionary& product) {
    if (std::string thumbnail = platform::stringForKey(product, "thumbnail"); !thumbnail.empty()) {
        return thumbnail;
    }
    // With neither a thumbnail nor a listed picture the result is empty, and the page then leaves
    // out the picture paragraph.
    const auto& pictures = platform::arrayForKey(product, "productImageVOList");
    return pictures.empty() ? std::string() : platform::stringForKey(pictures.front(), "imageURL");
}

}  // namespace

std::string productSharePage(const platform::Dictionary& product) {
    // Escaped once here, since the name is used three times: as title, heading and the picture's
    // alternative text.
    const std::string name = platform::escapeMarkup(platform::stringForKey(product, "productName"));
    const std::string picture = platform::escapeMarkup(pictureOf(product));
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + name +
                       "</title></head>\n<body>\n<h1>" + name + "</h1>\n<p class=\"price\">" +
                       platform::escapeMarkup(shownPrice(platform::stringForKey(product, "price"))) +
                       "</p>\n";
    if (!picture.empty()) {
        page += "<p><a href=\"" + picture + "\"><img src=\"" + picture + "\" alt=\"" + name + "\"></a></p>\n";
    }
    return page + "</body></html>\n";
}

}  // namespace vorn::demo
