/*
 * Turns a coordinate into an address through the shared map service and passes the outcome to the
 * delegate. The callbacks hold only a weak reference to the link record, so neither a waiting
 * lookup nor a posted result keeps the search alive.
 */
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
    MapServiceBackend& service = MapServiceBackend::shared();
    if (!service.isAuthorised()) {
        return false;
    }
    service.lookUpPlace(
        point, [link = std::weak_ptr<Link>(link_), point](const std::optional<AddressComponent>& place) {
            // False tells the service that nobody took the answer.
            if (!isListening(link.lock())) {
                return false;
            }
            const SearchErrorCode error = place ? SearchErrorCode::NoError : SearchErrorCode::ResultNotFound;
            // The service may answer inside lookUpPlace itself; posting keeps the delegate from
            // hearing before reverseGeoCode has returned.
            RunLoop::main().post(
                [link, result = ReverseGeoCodeResult{place.value_or(AddressComponent{}), point}, error] {
                    // Checked again, since the search may end or lose its delegate between the
                    // post and this run.
                    if (const auto alive = link.lock(); isListening(alive)) {
                        alive->delegate->onGetReverseGeoCodeResult(*alive->search, result, error);
                    }
                });
            return true;
        });
    return true;
}

}  // namespace vorn::platform
