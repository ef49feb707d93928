/*
 * Switches a record in or out of the stored favourites and supplies the button's state and
 * picture. The caller passes the state it shows and keeps the answer for its next call; an empty
 * answer means it should leave the button alone.
 */
#include "Classes/Screens/FavouriteToggle.h"

#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::screens {

std::optional<bool> toggleFavourite(const platform::Dictionary& record, std::int32_t type, bool isStored,
                                    platform::ProgressHud& hud) {
    // Membership is tested first, so a visitor gets the login prompt even when no record is shown.
    if (!requireMember() || record.empty()) {
        return std::nullopt;
    }
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    if (!(isStored ? favourites.deleteStoreInfo(record, type) : favourites.addStoreInfo(record, type))) {
        hud.showError(isStored ? "取消收藏失败" : "收藏失败");
        return std::nullopt;
    }
    hud.showSuccess(isStored ? "取消成功" : "收藏成功");
    // Posted after the store has changed, so an observer that reads the favourites again finds the
    // new state.
    platform::NotificationCenter::defaultCenter().post(kCollectInfoChanged);
    return !isStored;
}

bool isFavourite(const platform::Dictionary& record, std::int32_t type) {
    return VornStoreDao::sharedDao().isExistStoreInfo(record, type).value_or(false);
}

platform::ImagePtr favouritePicture(bool favourite) {
    return platform::Image::named(favourite ? "store_button.png" : "unStore_button.png");
}

}  // namespace vorn::screens
