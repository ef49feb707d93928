#include "Platform/Device/MapsApplication.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NoDestructor.h"

namespace vorn::platform {

MapsApplication& MapsApplication::shared() {
    static NoDestructor<MapsApplication> application;
    return application.get();
}

bool MapsApplication::openMapsWithItems(std::vector<MapItem> items, const MapsLaunchOptions& options) {
    if (items.empty()) {
        return false;
    }
    logFormat("maps application opened with %@ places", static_cast<int>(items.size()));
    openings_.push_back({std::move(items), options});
    return true;
}

}  // namespace vorn::platform
