// The fixed parts of home page layout 14, as its interface file lays them out: the scrolling body with
// the search strip, the advertisement pager, six category tiles, four information tiles, three
// advertised-product pictures and the product roll of four pages of three boxes. The page fills,
// colours and places them.
#pragma once

#include <array>
#include <memory>

#include "Classes/Widgets/VornImageView.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

struct Home_PageLayout14View {
    static constexpr int kTagBase = 100;
    // The advertised-product pictures are tagged 99 + their slot (1 to 3).
    static constexpr int kSlotTagBase = 99;
    static constexpr std::size_t kCategoryTiles = 6;
    static constexpr std::size_t kInformationTiles = 4;
    static constexpr std::size_t kAdvertisedSlots = 3;
    static constexpr std::size_t kRollPages = 4;
    static constexpr std::size_t kProductsPerRollPage = 3;
    static constexpr std::size_t kRollProducts = kRollPages * kProductsPerRollPage;
    // The scrolling body's tag, which a person's pull names in the console.
    static constexpr int kBodyTag = 1400;

    // Builds every part inside `root`, the scrolling body as high as `bodyHeight`.
    Home_PageLayout14View(platform::View& root, double bodyHeight);

    std::shared_ptr<platform::ScrollView> containScrollView;
    std::shared_ptr<platform::View> topView;
    std::shared_ptr<platform::Button> searchButton;
    std::shared_ptr<platform::Button> scanButton;
    std::shared_ptr<VornPageControlGalleryDisplayView> galleryView;

    std::array<std::shared_ptr<platform::View>, kCategoryTiles> middleViews;
    std::array<std::shared_ptr<platform::Label>, kCategoryTiles> productLabels;
    std::array<std::shared_ptr<VornImageView>, kCategoryTiles> productImageViews;
    std::array<std::shared_ptr<platform::Button>, kCategoryTiles> productButtons;

    std::array<std::shared_ptr<platform::Label>, kInformationTiles> infoLabels;
    std::array<std::shared_ptr<VornImageView>, kInformationTiles> infoImageViews;
    std::array<std::shared_ptr<platform::Button>, kInformationTiles> infoButtons;

    std::array<std::shared_ptr<VornImageView>, kAdvertisedSlots> advertisements;
    std::array<std::shared_ptr<platform::Button>, kAdvertisedSlots> advertisementButtons;

    std::shared_ptr<platform::ScrollView> rollScrollView;
    std::array<std::shared_ptr<platform::View>, kRollPages> rollPartViews;
    std::array<std::shared_ptr<platform::View>, kRollProducts> rollProductViews;
    std::array<std::shared_ptr<platform::Label>, kRollProducts> nameLabels;
    std::array<std::shared_ptr<platform::Label>, kRollProducts> priceLabels;
    std::array<std::shared_ptr<VornImageView>, kRollProducts> rollImages;
    std::array<std::shared_ptr<platform::Button>, kRollProducts> rollButtons;
};

}  // namespace vorn
