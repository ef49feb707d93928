/*
 * Gives the screen context the functions through which screens reach the push band, the location
 * manager, the chat store and the reverse geocoder. The token and the place are asked for anew at
 * each call of their providers, so a change after wiring is seen.
 */
#include "Classes/Shell/ScreenServices.h"

#include "Classes/Modules/Map/ReverseLocationControl.h"
#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Modules/Message/VornPushBand.h"
#include "Classes/Shell/ChatFormMessages.h"

namespace vorn::shell {
namespace {

// One lookup, alive as long as the screen keeps its handle.
class CityLookupRun final : public ReverseLocationControlDelegate {
  public:
    explicit CityLookupRun(screens::ScreenContext::CityHandler handler) : handler_(std::move(handler)) {}

    // Takes the run's own shared pointer, which a constructor could not supply. The delegate is
    // set before the lookup begins, so even an immediate answer finds its receiver.
    void start(const std::shared_ptr<CityLookupRun>& self) {
        control_.setDelegate(self);
        control_.reverLocation();
    }
    void reverseLocationStringSuccess(const std::optional<std::string>& city) override { handler_(city); }

  private:
    screens::ScreenContext::CityHandler handler_;
    ReverseLocationControl control_;
};

}  // namespace

void wireScreenServices(screens::ScreenContext& context) {
    context.setDeviceTokenProvider([] { return VornPushBand::sharedBand().deviceToken(); });
    context.setMyLocationProvider(
        [] { return VornLocationManager::sharedManager().getMyLocation().has_value(); });
    context.setFormMessageStore(makeChatFormMessageStore());
    context.setCityLookup([](screens::ScreenContext::CityHandler handler) -> std::shared_ptr<void> {
        auto run = std::make_shared<CityLookupRun>(std::move(handler));
        run->start(run);
        return run;
    });
}

}  // namespace vorn::shell
