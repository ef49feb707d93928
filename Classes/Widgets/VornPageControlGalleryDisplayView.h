// The strip with dots whose items name their picture under "ImageUrl": the advertisement pagers of the
// home pages, the banners and the product pictures of the detail screens.
#pragma once

#include <cstdint>

#include "Classes/Widgets/DottedPagedGallery.h"

namespace vorn {

class VornPageControlGalleryDisplayView;

class VornPageControlGalleryDisplayViewDelegate {
  public:
    virtual ~VornPageControlGalleryDisplayViewDelegate() = default;
    // The page shown, as the dots record it, changed.
    virtual void didSelect(VornPageControlGalleryDisplayView& /*view*/, std::int64_t /*index*/) {}
    // A page was tapped.
    virtual void didChoose(VornPageControlGalleryDisplayView& /*view*/, std::int64_t /*index*/) {}
};

class VornPageControlGalleryDisplayView
    : public DottedGalleryMember<VornPageControlGalleryDisplayView,
                                 VornPageControlGalleryDisplayViewDelegate> {
  public:
    explicit VornPageControlGalleryDisplayView(const platform::Rect& frame)
        : DottedGalleryMember(frame, "ImageUrl") {}
};

}  // namespace vorn
