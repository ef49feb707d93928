// The map SDK's reverse geocoder: one search object, one request at a time, the result delivered later
// on the main run loop.
#pragma once

#include <memory>
#include <string>

#include "Platform/Device/Location.h"
#include "Platform/Sdk/MapServiceBackend.h"

namespace vorn::platform {

enum class SearchErrorCode {
    NoError = 0,
    ResultNotFound = 1,
};

struct ReverseGeoCodeResult {
    AddressComponent addressDetail;
    Coordinate location;
};

class GeoCodeSearch;

class GeoCodeSearchDelegate {
  public:
    virtual ~GeoCodeSearchDelegate() = default;
    virtual void onGetReverseGeoCodeResult(GeoCodeSearch& search, const ReverseGeoCodeResult& result,
                                           SearchErrorCode error) = 0;
};

class GeoCodeSearch {
  public:
    GeoCodeSearch();
    // A result still on its way is dropped.
    ~GeoCodeSearch();
    GeoCodeSearch(const GeoCodeSearch&) = delete;
    GeoCodeSearch& operator=(const GeoCodeSearch&) = delete;

    // Not retained.
    void setDelegate(GeoCodeSearchDelegate* delegate);
    // Answers whether the request was accepted: it is refused until a map engine started with a valid
    // key. An accepted request answers the delegate later, on the main run loop: the nearest known place;
    // near none it waits for one, or for ResultNotFound with an empty address.
    bool reverseGeoCode(const Coordinate& point);

  private:
    struct Link {
        GeoCodeSearch* search = nullptr;
        GeoCodeSearchDelegate* delegate = nullptr;
    };
    static bool isListening(const std::shared_ptr<Link>& link) {
        return link && link->search != nullptr && link->delegate != nullptr;
    }
    std::shared_ptr<Link> link_;
};

}  // namespace vorn::platform
