/*
 * Builds a product dictionary from a cart line, writing only the id and title that are set, so a
 * missing one leaves no key.
 */
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"

namespace vorn {

platform::Dictionary VornCartItem::toDictionary() const {
    platform::Dictionary product = platform::Dictionary::object();
    if (recordId) {
        product["id"] = *recordId;
    }
    if (title) {
        product["productName"] = *title;
    }
    return product;
}

}  // namespace vorn
