// Turns the current location into a city name with the map SDK's reverse geocoder; one per screen that
// fills the address of a post.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Sdk/GeoCodeSearch.h"

namespace vorn {

inline constexpr std::string_view kUnknownCity = "未知";

class ReverseLocationControlDelegate {
  public:
    virtual ~ReverseLocationControlDelegate() = default;
    // The city, "未知" without a location, or none when the lookup found no city.
    virtual void reverseLocationStringSuccess(const std::optional<std::string>& city) = 0;
};

class ReverseLocationControl final : public platform::GeoCodeSearchDelegate {
  public:
    void setDelegate(std::weak_ptr<ReverseLocationControlDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // One lookup of the current location. Without a location the delegate hears "未知" before this
    // returns; otherwise later, unless the map SDK refuses the request.
    void reverLocation();
    const std::optional<std::string>& cityString() const { return cityString_; }

    void onGetReverseGeoCodeResult(platform::GeoCodeSearch& search,
                                   const platform::ReverseGeoCodeResult& result,
                                   platform::SearchErrorCode error) override;

  private:
    void report();

    std::optional<std::string> cityString_;
    std::unique_ptr<platform::GeoCodeSearch> search_;  // a new one per lookup; its end drops its result
    std::weak_ptr<ReverseLocationControlDelegate> delegate_;
};

}  // namespace vorn
