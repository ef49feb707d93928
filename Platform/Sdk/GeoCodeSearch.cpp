#include "Platform/Sdk/GeoCodeSearch.h"

#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

GeoCodeSearch::GeoCodeSearch() : link_(std::make_shared<Link>()) {
    link_->search = this;
}

GeoCodeSearch::~GeoCodeSearch() {
    link_->search = nullptr;
    link_->delegate = nullptr;
}

void GeoCodeSearch::setDelegate(GeoCodeSearchDelegate* delegate) {
    link_->delegate = delegate;
}

bool GeoCodeSearch::reverseGeoCode(const Coordinate& point) {
    const MapServiceBackend& service = MapServiceBackend::shared();
    if (!service.isAuthorised()) {
        return false;
    }
    const std::optional<AddressComponent> place = service.placeNear(point);
    ReverseGeoCodeResult result{place.value_or(AddressComponent{}), point};
    const SearchErrorCode error = place ? SearchErrorCode::NoError : SearchErrorCode::ResultNotFound;
    RunLoop::main().post([link = std::weak_ptr<Link>(link_), result = std::move(result), error] {
        const auto alive = link.lock();
        if (alive && alive->search != nullptr && alive->delegate != nullptr) {
            alive->delegate->onGetReverseGeoCodeResult(*alive->search, result, error);
        }
    });
    return true;
}

}  // namespace vorn::platform
