// Share texts fitted to the microblogs' length limits, counted in display units (DisplayUnits.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/Value.h"

namespace vorn::screens {

// The limit of a share without a picture, and of one that carries a picture.
inline constexpr std::int64_t kShareTextLimit = 140;
inline constexpr std::int64_t kShareTextLimitWithPicture = 110;

using ::vorn::displayUnits;

// The share text of `body` closed by `tail`: the plain form of both together when it fits `limit`;
// else both as they are when the body fits what the tail leaves; else the body's shortest beginning
// whose units reach that budget less 3, then "......", then the tail.
std::string fitShareText(std::string_view body, std::string_view tail, std::int64_t limit);

// The share text of a record: its "title" and "detailDescription" made plain and joined by a blank,
// closed by the "SHARE_APP_STRING3" invitation to download the application, fitted to the limit of a
// share with or without a picture.
std::string recordShareText(const platform::Dictionary& record, bool withPicture);

}  // namespace vorn::screens
