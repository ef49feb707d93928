// The fixed parts of home page layout 16, as its interface file lays them out: the scrolling body with
// the advertisement pager, the search area, the menu of eight category tiles, the five hot products,
// the two lists and their separator lines. The page fills and places them.
#pragma once

#include <array>
#include <memory>

#include "Classes/Widgets/VornImageView.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

namespace vorn {

struct Home_PageLayout16View {
    static constexpr int kProductTagBase = 100;
    static constexpr int kHotProductTagBase = 20;
    static constexpr int kProductTableTag = 10;
    static constexpr int kMerchantTableTag = 11;
    static constexpr double kSectionHeaderHeight = 40;
    // The scrolling body's tag, which a person's pull names in the console.
    static constexpr int kBodyTag = 1600;

    // Builds every part inside `root`, the scrolling body as high as `bodyHeight`.
    Home_PageLayout16View(platform::View& root, double bodyHeight);

    std::shared_ptr<platform::ScrollView> containScrollView;
    std::shared_ptr<VornPageControlGalleryDisplayView> galleryView;
    std::shared_ptr<platform::View> topView;
    std::shared_ptr<platform::View> searchView;
    std::shared_ptr<platform::Button> searchButton;
    std::shared_ptr<platform::Button> scanButton;
    std::shared_ptr<platform::View> productMenuView;
    std::array<std::shared_ptr<platform::Label>, 8> productLabels;
    std::array<std::shared_ptr<VornImageView>, 8> productImageViews;
    std::array<std::shared_ptr<platform::Button>, 8> productButtons;
    std::shared_ptr<platform::View> hotProductView;
    std::array<std::shared_ptr<platform::Label>, 5> hotProductNames;
    std::array<std::shared_ptr<platform::Label>, 5> hotProductPrices;
    std::array<std::shared_ptr<VornImageView>, 5> hotProductImageViews;
    std::array<std::shared_ptr<platform::Button>, 5> hotProductButtons;
    std::shared_ptr<platform::TableView> merchantTableView;
    std::shared_ptr<platform::TableView> tbView;
    std::shared_ptr<platform::PageControl> pageControl;
    // Lines 0, 2, 3 and 5 and the product line run across; lines 1 and 4 run down.
    std::array<std::shared_ptr<platform::Label>, 6> lines;
    std::shared_ptr<platform::Label> productLine;
};

}  // namespace vorn
