/*
 * Turns a request to open maps into a stored opening and a notification. The names are gathered
 * while the items are still here, since they are then moved into the record, and the post comes
 * last, so an observer reading openings() finds the new entry.
 */
#include "Platform/Device/MapsApplication.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::platform {

MapsApplication& MapsApplication::shared() {
    static NoDestructor<MapsApplication> application;
    return application.get();
}

bool MapsApplication::openMapsWithItems(std::vector<MapItem> items, const MapsLaunchOptions& options) {
    // An empty list is refused before anything is logged, recorded or posted.
    if (items.empty()) {
        return false;
    }
    logFormat("maps application opened with %@ places", static_cast<int>(items.size()));
    Dictionary places = Dictionary::array();
    for (const MapItem& item : items) {
        places.push_back(item.name);
    }
    openings_.push_back({std::move(items), options});
    NotificationCenter::defaultCenter().post(kMapsApplicationOpenedNotification, {},
                                             Dictionary{{"places", std::move(places)}});
    return true;
}

}  // namespace vorn::platform
