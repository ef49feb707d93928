/*
 * Builds the fixed parts of layout 16 in one constructor, on a page 320 points wide. The pager,
 * search area, category menu and hot products are stacked by adding up the heights above them, so
 * changing one height constant moves everything below it. Within a tile or slot the button is
 * added last and lies over the picture and text, so it takes the tap. The two lists and the page
 * control are created without a final place, which the page must give them.
 */
#include "Classes/Modules/Home/Home_PageLayout16View.h"

namespace vorn {
namespace {

constexpr double kWidth = 320;
constexpr double kGalleryHeight = 150;
constexpr double kTopHeight = 44;
// Four tiles of 80 fill the width of 320.
constexpr double kTileWidth = 80;
constexpr double kTileHeight = 82.5;
// Two rows of 82.5 make 165, so the hot products start at 150 + 44 + 165 = 359.
constexpr double kMenuHeight = 2 * kTileHeight;
constexpr double kHotHeight = 270;
constexpr double kHotHeaderHeight = 30;

// The label is returned without a parent; the caller adds it. Separator lines are made with it
// too, as labels one point thick.
std::shared_ptr<platform::Label> label(const platform::Rect& frame, double fontSize) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFont(fontSize));
    return made;
}

// Hot product 0 stands large on the left, 1 to 4 in two rows of two on the right.
platform::Rect hotSlot(std::size_t slot) {
    if (slot == 0) {
        return {8, kHotHeaderHeight, 148, kHotHeight - kHotHeaderHeight - 8};
    }
    // Slot 4 is place 3: column 1 and row 1, so x is 164 + 78 = 242 and y is 30 + 116 = 146. At 74
    // by 112 it ends at 316 across and 258 down, inside the 320 by 270 section.
    const std::size_t place = slot - 1;
    return {164 + 78 * static_cast<double>(place % 2),
            kHotHeaderHeight + 116 * static_cast<double>(place / 2), 74, 112};
}

}  // namespace

Home_PageLayout16View::Home_PageLayout16View(platform::View& root, double bodyHeight) {
    containScrollView = std::make_shared<platform::ScrollView>(platform::Rect(0, 0, kWidth, bodyHeight));
    containScrollView->setTag(kBodyTag);
    root.addSubview(containScrollView);
    galleryView =
        std::make_shared<VornPageControlGalleryDisplayView>(platform::Rect(0, 0, kWidth, kGalleryHeight));
    containScrollView->addSubview(galleryView);

    topView = std::make_shared<platform::View>(platform::Rect(0, kGalleryHeight, kWidth, kTopHeight));
    searchView = std::make_shared<platform::View>(platform::Rect(10, 7, 250, 30));
    auto prompt = label({10, 0, 230, 30}, 14);
    prompt->setText("搜索商品、商家、资讯");
    prompt->setTextColor(platform::Color::gray());
    searchView->addSubview(prompt);
    // Covers the whole search area, prompt included, so what looks like a text field acts as a
    // button.
    searchButton = std::make_shared<platform::Button>(platform::Rect(0, 0, 250, 30));
    searchView->addSubview(searchButton);
    scanButton = std::make_shared<platform::Button>(platform::Rect(268, 7, 44, 30));
    scanButton->setTitle("扫一扫");
    topView->addSubview(searchView);
    topView->addSubview(scanButton);
    containScrollView->addSubview(topView);

    productMenuView =
        std::make_shared<platform::View>(platform::Rect(0, kGalleryHeight + kTopHeight, kWidth, kMenuHeight));
    for (std::size_t i = 0; i < productLabels.size(); ++i) {
        // Tile 5 falls in column 1 of row 1: left is 80 and top 82.5. Its picture starts at x 100,
        // which centres 40 points in 80, and its button gets tag 105.
        const double left = kTileWidth * static_cast<double>(i % 4);
        const double top = kTileHeight * static_cast<double>(i / 4);
        productImageViews[i] = std::make_shared<VornImageView>(platform::Rect(left + 20, top + 8, 40, 40));
        productLabels[i] = label({left, top + 54, kTileWidth, 20}, 13);
        productLabels[i]->setTextAlignment(platform::TextAlignment::Center);
        productButtons[i] =
            std::make_shared<platform::Button>(platform::Rect(left, top, kTileWidth, kTileHeight));
        productButtons[i]->setTag(kProductTagBase + static_cast<int>(i));
        productMenuView->addSubview(productImageViews[i]);
        productMenuView->addSubview(productLabels[i]);
        productMenuView->addSubview(productButtons[i]);
    }
    // Runs between the two rows of tiles, at the height where the second begins.
    productLine = label({0, kTileHeight, kWidth, 1}, 1);
    productMenuView->addSubview(productLine);
    containScrollView->addSubview(productMenuView);

    hotProductView = std::make_shared<platform::View>(
        platform::Rect(0, kGalleryHeight + kTopHeight + kMenuHeight, kWidth, kHotHeight));
    auto hotTitle = label({10, 6, 200, 18}, 14);
    hotTitle->setText("热销推荐");
    hotProductView->addSubview(hotTitle);
    for (std::size_t i = 0; i < hotProductNames.size(); ++i) {
        const platform::Rect slot = hotSlot(i);
        // The lower 40 points of a slot hold the name and the price, 18 each with 2 above and 2
        // below. The large slot, 232 high, gets a picture of 192; a small one, 112 high, gets 72.
        const double pictureHeight = slot.height() - 40;
        hotProductImageViews[i] =
            std::make_shared<VornImageView>(platform::Rect(slot.x(), slot.y(), slot.width(), pictureHeight));
        hotProductNames[i] = label({slot.x(), slot.y() + pictureHeight + 2, slot.width(), 18}, 12);
        hotProductPrices[i] = label({slot.x(), slot.y() + pictureHeight + 20, slot.width(), 18}, 12);
        hotProductButtons[i] = std::make_shared<platform::Button>(slot);
        // Tags run from 20 to 24, clear of the tiles' 100 to 107 and the lists' 10 and 11.
        hotProductButtons[i]->setTag(kHotProductTagBase + static_cast<int>(i));
        hotProductView->addSubview(hotProductImageViews[i]);
        hotProductView->addSubview(hotProductNames[i]);
        hotProductView->addSubview(hotProductPrices[i]);
        hotProductView->addSubview(hotProductButtons[i]);
    }
    containScrollView->addSubview(hotProductView);

    // Lines: under the search area, between the search and the scan button, under the menu, under the
    // hot products' title, between the large hot product and the others, and between their two rows.
    const std::array<platform::Rect, 6> lineFrames = {
        platform::Rect{0, kTopHeight - 1, kWidth, 1},
        platform::Rect{263, 7, 1, 30},
        platform::Rect{0, kMenuHeight - 1, kWidth, 1},
        platform::Rect{0, kHotHeaderHeight - 2, kWidth, 1},
        platform::Rect{160, kHotHeaderHeight, 1, kHotHeight - kHotHeaderHeight},
        platform::Rect{160, kHotHeaderHeight + 114, kWidth - 160, 1}};
    // Matched to lineFrames by position, so both arrays must keep the same order; the frames are
    // in the parent's coordinates. The last line, for instance, sits at y 144 of the hot products,
    // between the first small row's end at 142 and the second's start at 146.
    const std::array<platform::View*, 6> lineParents = {topView.get(),         topView.get(),
                                                        productMenuView.get(), hotProductView.get(),
                                                        hotProductView.get(),  hotProductView.get()};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = label(lineFrames[i], 1);
        lineParents[i]->addSubview(lines[i]);
    }

    // Both lists start with no height and take no room until the page sizes them. Their tags let
    // shared table code tell them apart.
    merchantTableView = std::make_shared<platform::TableView>(platform::Rect(0, 0, kWidth, 0));
    merchantTableView->setTag(kMerchantTableTag);
    merchantTableView->setSectionHeaderHeight(kSectionHeaderHeight);
    containScrollView->addSubview(merchantTableView);
    tbView = std::make_shared<platform::TableView>(platform::Rect(0, 0, kWidth, 0));
    tbView->setTag(kProductTableTag);
    tbView->setSectionHeaderHeight(kSectionHeaderHeight);
    containScrollView->addSubview(tbView);
    pageControl = std::make_shared<platform::PageControl>(platform::Rect(0, 0, 100, 20));
    containScrollView->addSubview(pageControl);
}

}  // namespace vorn
