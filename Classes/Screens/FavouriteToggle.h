// The favourite button of the detail screens: a logged-in member keeps the shown record among their
// favourites of its kind, or forgets it, is told "收藏成功" or "取消成功", and the change is announced
// ("EXCUTE_QD_COLLECTINFO_ACTION"). A change the favourites table could not take is told "收藏失败" or
// "取消收藏失败", and nothing is announced.
#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn::screens {

// Whether the record is a favourite now; none when nothing changed: no record is shown, no member is
// logged in (who then gets the login prompt), or the change could not be stored.
std::optional<bool> toggleFavourite(const platform::Dictionary& record, std::int32_t type, bool isStored,
                                    platform::ProgressHud& hud);

// Whether the shown record is a favourite of the kind, for its button. Favourites that cannot be read
// show it as none: adding it then finds it kept, and never keeps it twice.
bool isFavourite(const platform::Dictionary& record, std::int32_t type);

// The picture beside a favourite button: whether the shown record is a favourite.
platform::ImagePtr favouritePicture(bool favourite);

}  // namespace vorn::screens
