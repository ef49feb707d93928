/*
 * Builds the view tree of the page from fixed frames. Apart from the body's height, the
 * measurements come from the constants below, where each section's top is worked out from the
 * section above it, so changing one height moves everything beneath it. Pictures and labels are
 * laid down first and a tagged button over them, and the page later finds the matching record from
 * that tag. Texts, pictures and most colours are left to the page.
 */
#include "Classes/Modules/Home/Home_PageLayout14View.h"

namespace vorn {
namespace {

// The layout is fixed at this width and does not look at the width of the root view.
constexpr double kWidth = 320;
constexpr double kMargin = 8;
constexpr double kTopHeight = 44;
constexpr double kGalleryHeight = 150;

// 44 + 150 + 8 puts the category tiles at 202.
constexpr double kCategoriesTop = kTopHeight + kGalleryHeight + kMargin;
constexpr std::size_t kCategoriesPerRow = 3;
constexpr double kCategoryWidth = 96;
constexpr double kCategoryHeight = 70;

// The 2 is the number of tile rows, six tiles at three to a row, and must change if either count
// does. 202 + 2 * 78 gives 358.
constexpr double kInformationTop = kCategoriesTop + 2 * (kCategoryHeight + kMargin);
constexpr double kInformationWidth = 73;
constexpr double kInformationHeight = 80;

// 358 + 80 + 8 gives 446.
constexpr double kAdvertisedTop = kInformationTop + kInformationHeight + kMargin;
constexpr double kAdvertisedHeight = 150;

// 446 + 150 + 8 gives 604, so the roll ends at 734.
constexpr double kRollTop = kAdvertisedTop + kAdvertisedHeight + kMargin;
constexpr double kRollHeight = 130;
constexpr double kBoxWidth = 96;
constexpr double kBoxHeight = 122;

std::shared_ptr<platform::Label> label(const platform::Rect& frame, double fontSize) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFont(fontSize));
    made->setTextAlignment(platform::TextAlignment::Center);
    return made;
}

// The tag is the only thing that tells a group's buttons apart, since they share one tap handler.
std::shared_ptr<platform::Button> tagged(const platform::Rect& frame, int tag) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTag(tag);
    return button;
}

// Slot 1 stands large on the left, slots 2 and 3 one above the other on the right.
platform::Rect advertisedSlot(std::size_t index) {
    // (150 - 8) / 2 gives 71. Slot 2 then starts at 446 and slot 3 at 525, and slot 3 ends at 596,
    // level with the large picture.
    const double half = (kAdvertisedHeight - kMargin) / 2;
    if (index == 0) {
        return {kMargin, kAdvertisedTop, 150, kAdvertisedHeight};
    }
    // Index 0 has returned above, which matters because the index is unsigned and 0 - 1 would wrap
    // round to a huge number. The right column starts at 162, 4 points after the large picture,
    // and ends at 312.
    return {kMargin + 154, kAdvertisedTop + (half + kMargin) * static_cast<double>(index - 1), 150, half};
}

}  // namespace

Home_PageLayout14View::Home_PageLayout14View(platform::View& root, double bodyHeight) {
    containScrollView = std::make_shared<platform::ScrollView>(platform::Rect(0, 0, kWidth, bodyHeight));
    containScrollView->setTag(kBodyTag);
    root.addSubview(containScrollView);

    topView = std::make_shared<platform::View>(platform::Rect(0, 0, kWidth, kTopHeight));
    auto searchStrip = std::make_shared<platform::View>(platform::Rect(10, 7, 250, 30));
    searchStrip->setBackgroundColor(platform::Color::white(1));
    searchStrip->setCornerRadius(3);
    auto prompt = label({10, 0, 230, 30}, 14);
    prompt->setTextAlignment(platform::TextAlignment::Left);
    prompt->setText("搜索商品、商家、资讯");
    prompt->setTextColor(platform::Color::gray());
    searchStrip->addSubview(prompt);
    // Covers the whole strip and is added after the prompt, so a tap anywhere on the strip reaches
    // it.
    searchButton = std::make_shared<platform::Button>(platform::Rect(0, 0, 250, 30));
    searchStrip->addSubview(searchButton);
    scanButton = std::make_shared<platform::Button>(platform::Rect(268, 7, 44, 30));
    scanButton->setTitle("扫一扫");
    topView->addSubview(searchStrip);
    topView->addSubview(scanButton);
    containScrollView->addSubview(topView);

    galleryView = std::make_shared<VornPageControlGalleryDisplayView>(
        platform::Rect(0, kTopHeight, kWidth, kGalleryHeight));
    containScrollView->addSubview(galleryView);

    for (std::size_t i = 0; i < kCategoryTiles; ++i) {
        // The remainder gives the column and the quotient the row. Tile 4 is column 1, row 1: left
        // 8 + 104 = 112, top 202 + 78 = 280. The third column ends at 312, which leaves the same
        // margin on the right as on the left.
        const double left = kMargin + (kCategoryWidth + kMargin) * static_cast<double>(i % kCategoriesPerRow);
        const double top =
            kCategoriesTop + (kCategoryHeight + kMargin) * static_cast<double>(i / kCategoriesPerRow);
        middleViews[i] =
            std::make_shared<platform::View>(platform::Rect(left, top, kCategoryWidth, kCategoryHeight));
        productImageViews[i] = std::make_shared<VornImageView>(platform::Rect(28, 6, 40, 40));
        productLabels[i] = label({0, 48, kCategoryWidth, 18}, 13);
        // The information tiles and the roll boxes count from the same base, so tag 100 occurs in
        // several groups. A tag identifies a button only within its own group.
        productButtons[i] = tagged({0, 0, kCategoryWidth, kCategoryHeight}, kTagBase + static_cast<int>(i));
        middleViews[i]->addSubview(productImageViews[i]);
        middleViews[i]->addSubview(productLabels[i]);
        middleViews[i]->addSubview(productButtons[i]);
        containScrollView->addSubview(middleViews[i]);
    }

    // The space left over is shared among the three gaps between four tiles: (320 - 16 - 292) / 3
    // gives 4. The last tile then ends at 312, in line with the category tiles.
    const double informationGap = (kWidth - 2 * kMargin - kInformationTiles * kInformationWidth) / 3;
    for (std::size_t i = 0; i < kInformationTiles; ++i) {
        const double left = kMargin + (kInformationWidth + informationGap) * static_cast<double>(i);
        auto tile = std::make_shared<platform::View>(
            platform::Rect(left, kInformationTop, kInformationWidth, kInformationHeight));
        infoImageViews[i] = std::make_shared<VornImageView>(platform::Rect(16, 6, 40, 40));
        infoLabels[i] = label({0, 52, kInformationWidth, 20}, 13);
        infoButtons[i] =
            tagged({0, 0, kInformationWidth, kInformationHeight}, kTagBase + static_cast<int>(i));
        tile->addSubview(infoImageViews[i]);
        tile->addSubview(infoLabels[i]);
        tile->addSubview(infoButtons[i]);
        containScrollView->addSubview(tile);
    }

    for (std::size_t i = 0; i < kAdvertisedSlots; ++i) {
        advertisements[i] = std::make_shared<VornImageView>(advertisedSlot(i));
        // The button has the picture's own frame. Its tag is 100, 101 or 102, and taking
        // kSlotTagBase off gives the slot number, 1 to 3, not an index from 0.
        advertisementButtons[i] = tagged(advertisedSlot(i), kSlotTagBase + 1 + static_cast<int>(i));
        containScrollView->addSubview(advertisements[i]);
        containScrollView->addSubview(advertisementButtons[i]);
    }

    rollScrollView = std::make_shared<platform::ScrollView>(platform::Rect(0, kRollTop, kWidth, kRollHeight));
    rollScrollView->setPagingEnabled(true);
    rollScrollView->setShowsHorizontalScrollIndicator(false);
    for (std::size_t page = 0; page < kRollPages; ++page) {
        // The pages stand side by side, each one roll width further on: 0, 320, 640 and 960.
        // Paging relies on this step being equal to the roll's own width.
        rollPartViews[page] = std::make_shared<platform::View>(
            platform::Rect(kWidth * static_cast<double>(page), 0, kWidth, kRollHeight));
        rollScrollView->addSubview(rollPartViews[page]);
    }
    for (std::size_t i = 0; i < kRollProducts; ++i) {
        // The left edge is relative to the page view, so only the place within the page counts.
        // Box 7 goes into page 2 at place 1, with its left edge at 112.
        const double left = kMargin + (kBoxWidth + kMargin) * static_cast<double>(i % kProductsPerRollPage);
        rollProductViews[i] =
            std::make_shared<platform::View>(platform::Rect(left, 4, kBoxWidth, kBoxHeight));
        rollImages[i] = std::make_shared<VornImageView>(platform::Rect(8, 4, 80, 70));
        nameLabels[i] = label({0, 78, kBoxWidth, 20}, 12);
        priceLabels[i] = label({0, 100, kBoxWidth, 18}, 12);
        priceLabels[i]->setTextColor(platform::Color::rgba(1, 0, 0));
        rollButtons[i] = tagged({0, 0, kBoxWidth, kBoxHeight}, kTagBase + static_cast<int>(i));
        rollProductViews[i]->addSubview(rollImages[i]);
        rollProductViews[i]->addSubview(nameLabels[i]);
        rollProductViews[i]->addSubview(priceLabels[i]);
        rollProductViews[i]->addSubview(rollButtons[i]);
        rollPartViews[i / kProductsPerRollPage]->addSubview(rollProductViews[i]);
    }
    // The roll has no content size yet; the page sets that in its initView and again on each timed
    // turn.
    containScrollView->addSubview(rollScrollView);
}

}  // namespace vorn
