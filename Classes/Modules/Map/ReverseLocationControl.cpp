/*
 * Answers with a city through one exit, report(), whether there is no location or a lookup has
 * ended. The lookup runs between reverLocation() and the SDK's callback, and cityString_ keeps the
 * latest answer for later reading.
 */
#include "Classes/Modules/Map/ReverseLocationControl.h"

#include "Classes/Modules/Map/VornLocationManager.h"
#include "Platform/Foundation/Log.h"

namespace vorn {

void ReverseLocationControl::reverLocation() {
    const std::optional<platform::Location> location = VornLocationManager::sharedManager().getMyLocation();
    if (!location) {
        cityString_ = std::string(kUnknownCity);
        report();
        return;
    }
    search_ = std::make_unique<platform::GeoCodeSearch>();
    search_->setDelegate(this);
    // A refused request is only logged: report() is not called and cityString_ keeps its former
    // value.
    if (search_->reverseGeoCode(location->coordinate)) {
        platform::logLine("反geo检索发送成功");
    } else {
        platform::logLine("反geo检索发送失败");
    }
}

void ReverseLocationControl::onGetReverseGeoCodeResult(platform::GeoCodeSearch& /*search*/,
                                                       const platform::ReverseGeoCodeResult& result,
                                                       platform::SearchErrorCode /*error*/) {
    // Whatever the error, the city of the result is the answer: a failed lookup has none.
    cityString_ = result.addressDetail.city;
    report();
}

void ReverseLocationControl::report() {
    // With the delegate gone, the answer stays readable in cityString_.
    if (const auto delegate = delegate_.lock()) {
        delegate->reverseLocationStringSuccess(cityString_);
    }
}

}  // namespace vorn
