// The route between the user and a place, drawn by a web page on the map-page host that reports the
// end of its navigation back through the script bridge.
#pragma once

#include <cstdint>

#include "Classes/Modules/Map/WebMapScreen.h"

namespace vorn {

class VornWebAppMap_Navigation_ViewController final : public WebMapScreen, public RouteEndsReceiver {
  public:
    static constexpr double kErrorTextDelay = 0.5;

    // The start is replaced by the stored position when the page is set up.
    void setStartLatitude(double latitude) override { startLatitude_ = latitude; }
    void setStartLongitude(double longitude) override { startLongitude_ = longitude; }
    void setEndLatitude(double latitude) override { endLatitude_ = latitude; }
    void setEndLongitude(double longitude) override { endLongitude_ = longitude; }
    void setDataInfo(const platform::Dictionary& record) override { dataInfo_ = record; }
    // 1: the origin-and-destination page; anything else: the page with the place's address.
    void setNavigationType(std::int32_t type) { mapNavigationType_ = type; }

    void mapNavigationDidFinish();
    void mapNavigationDidFail();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

  protected:
    std::string pagePath() const override;
    void registerHandlers(platform::WebView& webView) override;
    void pageDidFail() override;

  private:
    double startLatitude_ = 0;
    double startLongitude_ = 0;
    double endLatitude_ = 0;
    double endLongitude_ = 0;
    std::int32_t mapNavigationType_ = 0;
    platform::Dictionary dataInfo_ = platform::Dictionary::object();
};

}  // namespace vorn
