// Four more paged picture strips on the machinery of the paged gallery, each playing every 5 s:
// - VornSlideGalleryView: no dots; pictures as the pages' foreground pictures, asked for at the page's
//   size by the screen's density;
// - VornPageControlGalleryView: titles under the pictures, dots of the platform's page control;
// - VornSimpleGalleryView: titles, dots of VornPageControl, one callback for the page shown and a tap;
// - VornAdapterGalleryView: no dots, no titles; each page takes the height of its picture's proportions.
// Every "ImageUrl" counts as remote; the picture cache is asked under the address as it stands.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Widgets/PageControls.h"
#include "Classes/Widgets/PagedGallery.h"
#include "Platform/UI/Label.h"

namespace vorn {

// What the four share beside the paged gallery: the look, the 5 s timer and the loading of pictures.
class GalleryFamilyMember : public PagedGallery {
  public:
    static constexpr double kPlaySeconds = 5.0;

  protected:
    explicit GalleryFamilyMember(const platform::Rect& frame, bool bordered = true);

    platform::Rect spinnerFrame(std::size_t index) const override;
    void loadImage(std::size_t index) override;
    // Slide asks for a resized copy; the others for the address itself.
    virtual bool asksForResizedCopy() const { return false; }
    // Slide shows foreground pictures; the others background pictures.
    virtual bool showsForeground() const { return false; }
    // Adapter sizes the page to the picture before it shows.
    virtual void willShowPicture(platform::Button& /*page*/, const platform::Image& /*picture*/) {}
    // The band below the pages that the spinners are centred above (30 for all but Simple).
    virtual double bottomBand() const { return 30; }
};

// Titles under the pictures: a black backing strip and a white bold label per page.
class TitledGalleryMember : public GalleryFamilyMember {
  public:
    const std::vector<std::shared_ptr<platform::Label>>& titleLabels() const { return labels_; }
    const std::vector<std::shared_ptr<platform::ImageView>>& titleBackings() const { return backings_; }

  protected:
    TitledGalleryMember(const platform::Rect& frame, bool bordered, double titleTop);
    void buildPageExtras(std::size_t index) override;
    void clearPageExtras() override;
    // Each label shows its item's "Title"; its backing is opaque under a non-empty title only.
    void loadTitles();

  private:
    double titleTop_;  // distance of the title strip above the gallery's bottom
    std::vector<std::shared_ptr<platform::Label>> labels_;
    std::vector<std::shared_ptr<platform::ImageView>> backings_;
};

class VornSlideGalleryView;
class VornSlideGalleryViewDelegate {
  public:
    virtual ~VornSlideGalleryViewDelegate() = default;
    virtual void didSelect(VornSlideGalleryView& /*view*/, std::int64_t /*index*/) {}
    virtual void didChoose(VornSlideGalleryView& /*view*/, std::int64_t /*index*/) {}
};

class VornSlideGalleryView : public GalleryFamilyMember {
  public:
    explicit VornSlideGalleryView(const platform::Rect& frame) : GalleryFamilyMember(frame) {}
    void setDelegate(VornSlideGalleryViewDelegate* delegate) { delegate_ = delegate; }

  protected:
    platform::Rect pageFrame(std::size_t index) const override;
    bool asksForResizedCopy() const override { return true; }
    bool showsForeground() const override { return true; }
    void reportSelect(std::int64_t index) override;
    void reportChoose(std::int64_t index) override;

  private:
    VornSlideGalleryViewDelegate* delegate_ = nullptr;
};

class VornPageControlGalleryView;
class VornPageControlGalleryViewDelegate {
  public:
    virtual ~VornPageControlGalleryViewDelegate() = default;
    virtual void didSelect(VornPageControlGalleryView& /*view*/, std::int64_t /*index*/) {}
    virtual void didChoose(VornPageControlGalleryView& /*view*/, std::int64_t /*index*/) {}
};

class VornPageControlGalleryView : public TitledGalleryMember {
  public:
    explicit VornPageControlGalleryView(const platform::Rect& frame);
    void setDelegate(VornPageControlGalleryViewDelegate* delegate) { delegate_ = delegate; }
    platform::PageControl& pageControl() const { return *pageControl_; }

  protected:
    void layoutSubviews() override;
    platform::Rect pageFrame(std::size_t index) const override;
    void clearPageExtras() override;
    void itemsWillLoad() override;
    void itemsDidLoad() override;
    void trackScroll(double x) override;
    void reportSelect(std::int64_t index) override;
    void reportChoose(std::int64_t index) override;

  private:
    std::shared_ptr<platform::PageControl> pageControl_;
    VornPageControlGalleryViewDelegate* delegate_ = nullptr;
};

class VornSimpleGalleryView;
class VornSimpleGalleryViewDelegate {
  public:
    virtual ~VornSimpleGalleryViewDelegate() = default;
    // The page shown, and a tapped page, alike.
    virtual void didSelected(VornSimpleGalleryView& /*view*/, std::int64_t /*index*/) {}
};

class VornSimpleGalleryView : public TitledGalleryMember {
  public:
    explicit VornSimpleGalleryView(const platform::Rect& frame);
    void setDelegate(VornSimpleGalleryViewDelegate* delegate) { delegate_ = delegate; }
    VornPageControl& pageControl() const { return *pageControl_; }

  protected:
    void layoutSubviews() override;
    double bottomBand() const override { return 0; }
    void itemsWillLoad() override;
    void itemsDidLoad() override;
    void trackScroll(double x) override;
    void reportSelect(std::int64_t index) override;
    void reportChoose(std::int64_t index) override { reportSelect(index); }

  private:
    std::shared_ptr<VornPageControl> pageControl_;
    VornSimpleGalleryViewDelegate* delegate_ = nullptr;
};

class VornAdapterGalleryView;
class VornAdapterGalleryViewDelegate {
  public:
    virtual ~VornAdapterGalleryViewDelegate() = default;
    virtual void didSelect(VornAdapterGalleryView& /*view*/, std::int64_t /*index*/) {}
    virtual void didChoose(VornAdapterGalleryView& /*view*/, std::int64_t /*index*/) {}
};

class VornAdapterGalleryView : public GalleryFamilyMember {
  public:
    explicit VornAdapterGalleryView(const platform::Rect& frame) : GalleryFamilyMember(frame) {}
    void setDelegate(VornAdapterGalleryViewDelegate* delegate) { delegate_ = delegate; }
    // The picture the picture cache holds for that item; none outside the items or when not cached.
    platform::ImagePtr receiveCurrentPageImage(std::int32_t index) const;

  protected:
    void willShowPicture(platform::Button& page, const platform::Image& picture) override;
    void reportSelect(std::int64_t index) override;
    void reportChoose(std::int64_t index) override;

  private:
    VornAdapterGalleryViewDelegate* delegate_ = nullptr;
};

}  // namespace vorn
