// Cart lines built from a product record as the server sends it. Every builder takes the product's id,
// unit, currency, remark, name, price, first picture, rating and article code from the record; they
// differ in the quantity and in where the colour and size come from. The caller stores the line with
// VornCartDao::saveItem.
#pragma once

#include <cstdint>

#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

// The fields every builder fills; quantity 0 and no colour or size.
VornCartItem cartItemOfProduct(const platform::Dictionary& product);

// The favourites list: one piece, the first of the record's "colors" and "sizes" (split at ",").
VornCartItem cartItemFromFavourite(const platform::Dictionary& product);
// A product list row: as the favourites, and a null or blank picture of "productImageVOList" falls back
// to the first of "productImageList".
VornCartItem cartItemFromProductListRow(const platform::Dictionary& product);
// The product detail: one piece of the colour and size chosen on the screen.
VornCartItem cartItemFromProductDetail(const platform::Dictionary& product, OptionalText color,
                                       OptionalText size);
// A merchant's product detail: the quantity of its field, the record's own "color" and "size".
VornCartItem cartItemFromMerchantProduct(const platform::Dictionary& product, std::int64_t amount);
// The home page's product search: one piece, the record's "color" and "size", each replaced by the
// first of "colors" or "sizes" when that text is not blank.
VornCartItem cartItemFromHomeSearch(const platform::Dictionary& product);

// The first part of a text split at ","; none when the value is not a text or is blank.
OptionalText firstOfCommaList(const platform::Dictionary& value);

}  // namespace vorn
