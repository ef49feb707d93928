// Advertising banners: a self-playing picture strip (the paged gallery) with a dark bottom strip that
// carries the current item's title and red and white dots. Fed with server records, it picks each
// record's picture by a configured key, shows at most five, and tells its owner which page is shown
// and which record was tapped. VornAdvertisingButtonView adds arrows at the sides that page by hand.
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Widgets/PageControls.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "Platform/UI/Label.h"

namespace vorn {

class VornAdvertisingViewDelegate {
  public:
    virtual ~VornAdvertisingViewDelegate() = default;
    // The tapped record as the owner gave it, and the banner's tag.
    virtual void showDisplayViewInfo(const platform::Dictionary& /*item*/, std::int32_t /*viewTag*/) {}
    // The page now shown, and the banner's tag.
    virtual void showDisplayViewIndex(std::int32_t /*index*/, std::int32_t /*viewTag*/) {}
};

class VornAdvertisingView : public platform::View, public VornPageControlGalleryDisplayViewDelegate {
  public:
    static constexpr std::size_t kMostPages = 5;

    explicit VornAdvertisingView(const platform::Rect& frame = platform::Rect(0, 0, 320, 240));
    ~VornAdvertisingView() override;

    // 1 reads "picture1", 2 "pic1", any other value "advertisingImage".
    void configureImageUrlType(std::int32_t type) { imageUrlType_ = type; }
    // A non-empty list of records; showing starts again at the first.
    void setDataSource(const platform::Dictionary& items);
    const platform::Dictionary& dataSource() const { return dataSource_; }
    // Not owned: the owner clears it before it goes.
    void setDelegate(VornAdvertisingViewDelegate* delegate) { delegate_ = delegate; }
    // Dot i current and item i's title, without scrolling or reporting.
    void setSelectIndex(std::int64_t index);
    void setBottomBackGroundColor(const platform::Color& color) { bottomView_->setBackgroundColor(color); }
    void setBottomBackGroundImage(platform::ImagePtr image) { bottomImageView_->setImage(std::move(image)); }

    VornPageControlGalleryDisplayView& displayView() const { return *displayView_; }
    CustomPageControl& pageControl() const { return *pageControl_; }
    platform::Label& titleLabel() const { return *titleLabel_; }
    platform::View& bottomView() const { return *bottomView_; }

    void didSelect(VornPageControlGalleryDisplayView& view, std::int64_t index) override;
    void didChoose(VornPageControlGalleryDisplayView& view, std::int64_t index) override;

  protected:
    struct Look {
        double stripHeight;
        double stripWidth;
        double stripAlpha;
        platform::Rect dots;
        platform::Rect title;
        double titleFontSize;
    };
    VornAdvertisingView(const platform::Rect& frame, const Look& look);
    // The picture address of a record under the configured key.
    virtual std::string pictureAddress(const platform::Dictionary& item) const;
    std::int32_t imageUrlType() const { return imageUrlType_; }

  private:
    std::string titleOf(std::size_t index) const;

    platform::Dictionary dataSource_ = platform::Dictionary::array();
    std::shared_ptr<VornPageControlGalleryDisplayView> displayView_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::ImageView> bottomImageView_;
    std::shared_ptr<CustomPageControl> pageControl_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::int32_t imageUrlType_ = 0;
    VornAdvertisingViewDelegate* delegate_ = nullptr;
};

class VornAdvertisingButtonView : public VornAdvertisingView {
  public:
    static constexpr double kArrowWidth = 30;

    explicit VornAdvertisingButtonView(const platform::Rect& frame = platform::Rect(0, 0, 320, 240));

    // The arrows' actions.
    void moveLeft() { displayView().setMoveToLeft(); }
    void moveRight() { displayView().setMoveToRight(); }
    platform::Button& leftButton() const { return *leftButton_; }
    platform::Button& rightButton() const { return *rightButton_; }

  protected:
    // A record without its picture shows the resource picture "branchInfo_default.png" (key type other
    // than 1 and 2).
    std::string pictureAddress(const platform::Dictionary& item) const override;

  private:
    std::shared_ptr<platform::Button> leftButton_;
    std::shared_ptr<platform::Button> rightButton_;
};

}  // namespace vorn
