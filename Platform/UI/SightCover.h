// A view that paints a cover over the views beneath it (a scratch card's cover over the prize), keeping
// the eye from them where it still covers. Other views are seen through: only a cover says what it hides.
#pragma once

#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class SightCover {
  public:
    virtual ~SightCover() = default;
    // Whether the cover keeps the eye from all of `area`, in the view's own coordinates.
    virtual bool hidesFromSight(const Rect& area) const = 0;
};

}  // namespace vorn::platform
