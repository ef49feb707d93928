/*
 * Builds the fixed frame of a page 320 points wide, all in the constructor. Only the scroll view
 * is added to the given root; the gallery, the information tiles, the link strip, the product
 * header with its menu and the shop header are stacked inside it from top to bottom. From the link
 * strip on, a section takes its top from the frame of the one before it, so the order of
 * construction matters. Tile and menu names start empty, and no tap is wired here.
 */
#include "Classes/Modules/Home/Home_PageLayout15View.h"

namespace vorn {
namespace {

using platform::Rect;

constexpr double kWidth = 320;
constexpr double kGap = 8;
constexpr double kGalleryHeight = 150;
constexpr double kInfoHeight = 80;
constexpr double kInfoWidth = kWidth / 4;
constexpr double kLinkHeight = 140;
constexpr double kHeaderHeight = 36;
constexpr double kMenuRowHeight = 44;
constexpr double kMenuHeight = 88;
constexpr double kMenuEntryWidth = kWidth / 3;
constexpr double kArrowLeft = 298;

std::shared_ptr<platform::Label> label(const Rect& frame, double fontSize, const std::string& text) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFont(fontSize));
    made->setText(text);
    return made;
}

// A header row: a title on the left, a "more" label ending at an arrow, one button over the whole row.
struct Header {
    std::shared_ptr<platform::View> view;
    std::shared_ptr<platform::Label> more;
    std::shared_ptr<platform::ImageView> arrow;
    std::shared_ptr<platform::Button> button;
};

// The button is added last, so it lies over the title, label and arrow and takes a tap anywhere in
// the row. The "more" label ends at 298, where the arrow begins.
Header header(double top, const std::string& title, int buttonTag) {
    Header made;
    made.view = std::make_shared<platform::View>(Rect(0, top, kWidth, kHeaderHeight));
    made.view->addSubview(label({kGap, 0, 160, kHeaderHeight}, 15, title));
    made.more = label({kArrowLeft - 40, 0, 40, kHeaderHeight}, 13, "更多");
    made.arrow = std::make_shared<platform::ImageView>(Rect(kArrowLeft, 11, 12, 14));
    made.button = std::make_shared<platform::Button>(Rect(0, 0, kWidth, kHeaderHeight));
    made.button->setTag(buttonTag);
    made.view->addSubview(made.more);
    made.view->addSubview(made.arrow);
    made.view->addSubview(made.button);
    return made;
}

// The separators of the three-by-two menu: two down each row, one between the rows.
Rect menuSeparatorFrame(std::size_t index) {
    // Indexes 0 and 1 are the column lines of the upper row, 3 and 4 those of the lower. Index 3
    // gives row 1, column 1: x is about 106.7, y is 44 + 8 = 52 and the height is 28.
    if (index == 2) {
        return {0, kMenuRowHeight, kWidth, 1};
    }
    const double row = index < 2 ? 0 : 1;
    const double column = static_cast<double>(index < 2 ? index + 1 : index - 2);
    return {kMenuEntryWidth * column, row * kMenuRowHeight + kGap, 1, kMenuRowHeight - 2 * kGap};
}

}  // namespace

Home_PageLayout15View::Home_PageLayout15View(platform::View& root, double bodyHeight) {
    containScrollView = std::make_shared<platform::ScrollView>(Rect(0, 0, kWidth, bodyHeight));
    containScrollView->setTag(kBodyTag);
    root.addSubview(containScrollView);
    galleryView = std::make_shared<VornPageControlGalleryDisplayView>(Rect(0, 0, kWidth, kGalleryHeight));
    containScrollView->addSubview(galleryView);

    infoMenuView = std::make_shared<platform::View>(Rect(0, kGalleryHeight + kGap, kWidth, kInfoHeight));
    infoMenuView->setBackgroundColor(platform::Color::white());
    // One index walks all three arrays, and the width assumes four tiles of 80 points. The
    // 40-point picture is centred by its inset of 20: tile 2 starts at 160, its picture at 180.
    for (std::size_t i = 0; i < infoNames.size(); ++i) {
        const double left = kInfoWidth * static_cast<double>(i);
        const int offset = static_cast<int>(i);
        infoPictures[i] = std::make_shared<VornImageView>(Rect(left + 20, kGap, 40, 40));
        infoPictures[i]->setTag(kInfoPictureTag + offset);
        infoNames[i] = label({left, 54, kInfoWidth, 18}, 13, "");
        infoNames[i]->setTag(kInfoNameTag + offset);
        infoNames[i]->setTextAlignment(platform::TextAlignment::Center);
        infoButtons[i] = std::make_shared<platform::Button>(Rect(left, 0, kInfoWidth, kInfoHeight));
        infoButtons[i]->setTag(kInfoButtonTag + offset);
        infoMenuView->addSubview(infoPictures[i]);
        infoMenuView->addSubview(infoNames[i]);
        infoMenuView->addSubview(infoButtons[i]);
    }
    containScrollView->addSubview(infoMenuView);

    linkView =
        std::make_shared<platform::View>(Rect(0, infoMenuView->frame().maxY() + kGap, kWidth, kLinkHeight));
    htmlView = std::make_shared<platform::View>(Rect(0, 0, kWidth / 2, kLinkHeight / 2));
    wechatView = std::make_shared<platform::View>(Rect(kWidth / 2, 0, kWidth / 2, kLinkHeight / 2));
    websiteView = std::make_shared<platform::View>(Rect(0, kLinkHeight / 2, kWidth / 2, kLinkHeight / 2));
    qrcodeView =
        std::make_shared<platform::View>(Rect(kWidth / 2, kLinkHeight / 2, kWidth / 2, kLinkHeight / 2));
    // buildLinkStrip removes every subview of the strip it is given. When that is this strip, the
    // members still hold these four views, but outside the view tree.
    for (const auto& placeholder : {htmlView, wechatView, websiteView, qrcodeView}) {
        linkView->addSubview(placeholder);
    }
    containScrollView->addSubview(linkView);

    // The top is computed once, from the strip at its full height: 246 + 140 + 8 = 394. If the
    // strip is made shorter later, this header and the sections after it have to be moved as well.
    Header products = header(linkView->frame().maxY() + kGap, "产品推荐", kMoreProductsTag);
    productView = products.view;
    moreLabel = products.more;
    arrowView = products.arrow;
    moreProductButton = products.button;
    containScrollView->addSubview(productView);

    // There is no gap here: the menu joins its header directly and runs from 430 to 518.
    productMenuView =
        std::make_shared<platform::View>(Rect(0, productView->frame().maxY(), kWidth, kMenuHeight));
    productMenuView->setBackgroundColor(platform::Color::white());
    for (std::size_t i = 0; i < menuNames.size(); ++i) {
        // Three entries a row, so entry 4 is column 1 of row 1. The name and its button share this
        // frame, which makes the whole cell tappable.
        const Rect entry(kMenuEntryWidth * static_cast<double>(i % 3),
                         kMenuRowHeight * static_cast<double>(i / 3), kMenuEntryWidth, kMenuRowHeight);
        menuNames[i] = label(entry, 14, "");
        menuNames[i]->setTag(kMenuNameTag + static_cast<int>(i));
        menuNames[i]->setTextAlignment(platform::TextAlignment::Center);
        menuButtons[i] = std::make_shared<platform::Button>(entry);
        menuButtons[i]->setTag(kMenuButtonTag + static_cast<int>(i));
        productMenuView->addSubview(menuNames[i]);
        productMenuView->addSubview(menuButtons[i]);
    }
    for (std::size_t i = 0; i < menuSeparators.size(); ++i) {
        menuSeparators[i] = std::make_shared<platform::View>(menuSeparatorFrame(i));
        menuSeparators[i]->setTag(kMenuSeparatorTag + static_cast<int>(i));
        productMenuView->addSubview(menuSeparators[i]);
    }
    containScrollView->addSubview(productMenuView);

    Header shops = header(productMenuView->frame().maxY() + kGap, "推荐商家", kMoreShopsTag);
    shopView = shops.view;
    moreLabel2 = shops.more;
    arrowView2 = shops.arrow;
    moreShopButton = shops.button;
    shopView->setBackgroundColor(platform::Color::white());
    containScrollView->addSubview(shopView);

    // Neither this button nor the scan button is added to a view here. Their members hold them
    // until they are placed, so the frames matter for the 44-point size, not for the position.
    searchButton = std::make_shared<platform::Button>(Rect(0, 0, 44, 44));
    searchButton->setTitle("搜索");
    scanButton = std::make_shared<platform::Button>(Rect(0, 0, 44, 44));
    scanButton->setTitle("扫一扫");
}

}  // namespace vorn
