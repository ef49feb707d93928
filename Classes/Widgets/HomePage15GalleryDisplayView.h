// The strip with dots at the bottom of home page layout 15: one advertised product per page, its
// picture named under "advertisingImage", reporting to a delegate of its own which product was tapped.
#pragma once

#include <cstdint>

#include "Classes/Widgets/DottedPagedGallery.h"

namespace vorn {

class HomePage15GalleryDisplayView;

class HomePage15GalleryDisplayViewDelegate {
  public:
    virtual ~HomePage15GalleryDisplayViewDelegate() = default;
    // The page shown, as the dots record it, changed.
    virtual void didSelect(HomePage15GalleryDisplayView& /*view*/, std::int64_t /*index*/) {}
    // A page was tapped.
    virtual void didChoose(HomePage15GalleryDisplayView& /*view*/, std::int64_t /*index*/) {}
};

class HomePage15GalleryDisplayView
    : public DottedGalleryMember<HomePage15GalleryDisplayView, HomePage15GalleryDisplayViewDelegate> {
  public:
    explicit HomePage15GalleryDisplayView(const platform::Rect& frame)
        : DottedGalleryMember(frame, "advertisingImage") {}
};

}  // namespace vorn
