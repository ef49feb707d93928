// The fixed parts of home page layout 15, as its interface file lays them out: the scrolling body with
// the advertisement pager, the four information entries, the link strip, the products header with its
// six category entries, the shops header, and the search and scan buttons. The page fills and places
// them, and makes the card grid, the branch rows and the advertised-product strip itself.
#pragma once

#include <array>
#include <memory>

#include "Classes/Widgets/VornImageView.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

struct Home_PageLayout15View {
    // Tags inside the information entries: pictures, names, buttons.
    static constexpr int kInfoPictureTag = 10;
    static constexpr int kInfoNameTag = 20;
    static constexpr int kInfoButtonTag = 200;
    // Tags inside the product menu: names, separators, buttons.
    static constexpr int kMenuNameTag = 10;
    static constexpr int kMenuSeparatorTag = 20;
    static constexpr int kMenuButtonTag = 500;
    // The products header's "more" button; the shops header's has another tag.
    static constexpr int kMoreProductsTag = 100;
    static constexpr int kMoreShopsTag = 101;
    // The scrolling body's tag, which a person's pull names in the console.
    static constexpr int kBodyTag = 1500;

    // Builds every part inside `root`, the scrolling body as high as `bodyHeight`.
    Home_PageLayout15View(platform::View& root, double bodyHeight);

    std::shared_ptr<platform::ScrollView> containScrollView;
    std::shared_ptr<VornPageControlGalleryDisplayView> galleryView;
    std::shared_ptr<platform::View> infoMenuView;
    std::array<std::shared_ptr<VornImageView>, 4> infoPictures;
    std::array<std::shared_ptr<platform::Label>, 4> infoNames;
    std::array<std::shared_ptr<platform::Button>, 4> infoButtons;
    std::shared_ptr<platform::View> linkView;
    // Placeholders of the link strip, which the page clears when it builds the strip.
    std::shared_ptr<platform::View> htmlView;
    std::shared_ptr<platform::View> wechatView;
    std::shared_ptr<platform::View> websiteView;
    std::shared_ptr<platform::View> qrcodeView;
    std::shared_ptr<platform::View> productView;
    std::shared_ptr<platform::Label> moreLabel;
    std::shared_ptr<platform::ImageView> arrowView;
    std::shared_ptr<platform::Button> moreProductButton;
    std::shared_ptr<platform::View> productMenuView;
    std::array<std::shared_ptr<platform::Label>, 6> menuNames;
    std::array<std::shared_ptr<platform::View>, 5> menuSeparators;
    std::array<std::shared_ptr<platform::Button>, 6> menuButtons;
    std::shared_ptr<platform::View> shopView;
    std::shared_ptr<platform::Label> moreLabel2;
    std::shared_ptr<platform::ImageView> arrowView2;
    std::shared_ptr<platform::Button> moreShopButton;
    // On the navigation bar.
    std::shared_ptr<platform::Button> searchButton;
    std::shared_ptr<platform::Button> scanButton;
};

}  // namespace vorn
