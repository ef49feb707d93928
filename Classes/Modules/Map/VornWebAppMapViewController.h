// A fixed location page on the map-page host, with one bridge handler for its accessory button.
#pragma once

#include "Classes/Modules/Map/WebMapScreen.h"

namespace vorn {

class VornWebAppMapViewController final : public WebMapScreen {
  public:
    // The page's fixed test place: a coordinate pair and an address word.
    static constexpr const char* kTestStartPoint = "39.915,116.404";
    static constexpr const char* kTestAddress = "tiananmen";

    // Not used for the page.
    void setDataInfo(const platform::Dictionary& record) { dataInfo_ = record; }
    void accessoryViewDidClick();

  protected:
    std::string pagePath() const override;
    void registerHandlers(platform::WebView& webView) override;

  private:
    platform::Dictionary dataInfo_ = platform::Dictionary::object();
};

}  // namespace vorn
