#include "Classes/Modules/Product/QuonProductSearchLayout1ViewController.h"

#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::product {

QuonProductSearchLayout1ViewController::QuonProductSearchLayout1ViewController() {
    setTitle("产品搜索");
}

// The word travels as a plain text; a blank field sends no object.
void QuonProductSearchLayout1ViewController::handOver(const std::optional<std::string>& word) {
    auto& center = platform::NotificationCenter::defaultCenter();
    if (word) {
        center.post(screens::kSearchProduct, *word);
    } else {
        center.post(screens::kSearchProduct);
    }
}

}  // namespace vorn::product
