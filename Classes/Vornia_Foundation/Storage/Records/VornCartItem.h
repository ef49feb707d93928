// One line of the shopping cart: a product, its price and quantity, and the chosen colour and size.
#pragma once

#include <cstdint>

#include "Classes/Vornia_Foundation/Storage/OptionalText.h"

namespace vorn {

struct VornCartItem {
    std::int64_t ID = 0;  // cart row id; 0 until loaded from the cart table
    std::int64_t rating = 0;
    std::int64_t amount = 0;
    double price = 0;       // NaN when the shop gave none (stored as NULL): the product is not for sale
    OptionalText recordId;  // the product id
    OptionalText imageUrl;
    OptionalText title;
    OptionalText desc;
    OptionalText currency;
    OptionalText unit;
    OptionalText productCode;
    OptionalText color;
    OptionalText size;

    // The product the line stands for: "id" and, when the item has one, "productName".
    platform::Dictionary toDictionary() const;

    bool operator==(const VornCartItem&) const = default;
};

}  // namespace vorn
