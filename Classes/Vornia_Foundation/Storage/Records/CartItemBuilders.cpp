/*
 * Maps a server's product record to a cart line. One shared step copies the fields common to the
 * builders, and each builder then sets the quantity, colour and size its screen calls for. Nothing
 * is stored here, and a text the record lacks stays missing in the line instead of turning into an
 * empty one.
 */
#include "Classes/Vornia_Foundation/Storage/Records/CartItemBuilders.h"

#include <string_view>

#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

using platform::Dictionary;

// The "imageURL" of the first picture of the list under `key`; none when the list is missing or empty.
OptionalText firstPicture(const Dictionary& product, std::string_view key) {
    return textForKey(platform::valueAtIndex(platform::arrayForKey(product, key), 0), "imageURL");
}

VornCartItem onePiece(const Dictionary& product) {
    VornCartItem item = cartItemOfProduct(product);
    item.amount = 1;
    return item;
}

}  // namespace

// "red,blue" gives "red", and "red" without a comma is taken whole. The parts are not trimmed, and
// ",blue" gives an empty text, not none.
OptionalText firstOfCommaList(const Dictionary& value) {
    if (!value.is_string() || platform::isBlankValue(value)) {
        return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    return text.substr(0, text.find(','));
}

VornCartItem cartItemOfProduct(const Dictionary& product) {
    VornCartItem item;
    item.recordId = textForKey(product, "id");
    item.unit = textForKey(product, "unit");
    item.currency = textForKey(product, "currency");
    item.desc = textForKey(product, "remark");
    item.title = textForKey(product, "productName");
    item.price = numberForKey(product, "price");
    item.imageUrl = firstPicture(product, "productImageVOList");
    item.rating = platform::integerForKey(product, "rating");
    item.productCode = textForKey(product, "productCode");
    return item;
}

VornCartItem cartItemFromFavourite(const Dictionary& product) {
    VornCartItem item = onePiece(product);
    item.color = firstOfCommaList(platform::valueForKey(product, "colors"));
    item.size = firstOfCommaList(platform::valueForKey(product, "sizes"));
    return item;
}

VornCartItem cartItemFromProductListRow(const Dictionary& product) {
    VornCartItem item = cartItemFromFavourite(product);
    // A blank picture counts as missing here. When the second list has no picture either, the line
    // ends up with none, even if it held a blank text before.
    if (!item.imageUrl || platform::isBlank(*item.imageUrl)) {
        item.imageUrl = firstPicture(product, "productImageList");
    }
    return item;
}

VornCartItem cartItemFromProductDetail(const Dictionary& product, OptionalText color, OptionalText size) {
    VornCartItem item = onePiece(product);
    item.color = std::move(color);
    item.size = std::move(size);
    return item;
}

VornCartItem cartItemFromMerchantProduct(const Dictionary& product, std::int64_t amount) {
    // Starts from the shared fields and not from onePiece, because the quantity is the caller's
    // and is passed on as given.
    VornCartItem item = cartItemOfProduct(product);
    item.amount = amount;
    item.color = textForKey(product, "color");
    item.size = textForKey(product, "size");
    return item;
}

VornCartItem cartItemFromHomeSearch(const Dictionary& product) {
    VornCartItem item = onePiece(product);
    const OptionalText firstColor = firstOfCommaList(platform::valueForKey(product, "colors"));
    const OptionalText firstSize = firstOfCommaList(platform::valueForKey(product, "sizes"));
    // Colour and size are decided separately: a record with "colors" of "red,blue", no "sizes" and
    // a "size" of "M" gives red in M.
    item.color = firstColor ? firstColor : textForKey(product, "color");
    item.size = firstSize ? firstSize : textForKey(product, "size");
    return item;
}

}  // namespace vorn
