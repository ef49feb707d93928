// The product detail filled from a product record: pictures, texts, the choice of colour and size, the
// description and the latest comments.
#include "Classes/Modules/Product/QuonProductListLayout1DetailViewController.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DescriptionWebView.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ProductRecordTexts.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"

namespace vorn::product {
namespace {

// Bounds the entries looked at, not the pictures shown: blank addresses use up a place, so a list
// of seven with the second blank gives a gallery of four.
constexpr std::size_t kMostPictures = 5;
constexpr double kChoiceGap = 8;

}  // namespace

// Fills the page from top to bottom, because each block is placed from the bottom edge of the one
// above it. The name's height has to be settled before middleView_ is placed, and middleView_
// before the description, otherwise the blocks would overlap or leave gaps. It runs again on every
// reload, so the choices made on the earlier fill are dropped here.
void QuonProductListLayout1DetailViewController::initViewInfo(const platform::Dictionary& product) {
    // True stands for the folded choice row, so the next choiceButtonAction unfolds it.
    isHide_ = true;
    shareTitle_ = platform::Bundle::mainBundle().infoString("CFBundleDisplayName");
    shareDescription_ = platform::stringForKey(product, "productName");
    ratingImageView_->setImage(screens::starPicture(screens::starCount(product)));
    colorArray_ = optionsOf(platform::stringForKey(product, "colors"));
    sizeArray_ = optionsOf(platform::stringForKey(product, "sizes"));
    // The first option is chosen from the start, in step with the captions initSizeColorView
    // writes. An empty list leaves nullopt, and that is what the cart item is then built with.
    color_ = colorArray_.empty() ? std::nullopt : std::optional<std::string>(colorArray_.front());
    size_ = sizeArray_.empty() ? std::nullopt : std::optional<std::string>(sizeArray_.front());
    showPictures(product);

    briefDescriptionLabel_->setText(platform::stringForKey(product, "productName"));
    // The width stays and the height follows the wrapped text, so a long name pushes everything
    // below it down.
    screens::setHeight(
        *briefDescriptionLabel_,
        briefDescriptionLabel_->sizeThatFits({briefDescriptionLabel_->frame().width(), 0}).height);
    showPrices(product);
    showCounts(product);

    initSizeColorView();
    screens::setTop(*middleView_, screens::bottomOf(*briefDescriptionLabel_) + kChoiceGap);
    // With nothing to choose the row shrinks to its empty height. initSizeColorView has disabled
    // the choice button in that case, so no tap unfolds it.
    if (colorArray_.empty() && sizeArray_.empty()) {
        screens::setHeight(*middleView_, kEmptyChoiceHeight);
    }
    screens::setTop(*detailDescriptionWebView_, screens::bottomOf(*middleView_));
    detailDescriptionWebView_->loadHTMLString(platform::stringForKey(product, "remark"), "");
    // Only a first extent, as the description has just begun to load. didFinishLoad and the
    // comments' reply both hand the scroll view to comments_->layOut again.
    containerScrollView_->setContentSize(
        {containerScrollView_->frame().width(), screens::bottomOf(*detailDescriptionWebView_)});
    initDiscussionData(true);
}

// The first five pictures with an address; the first of the list is also the one shared.
void QuonProductListLayout1DetailViewController::showPictures(const platform::Dictionary& product) {
    const platform::Dictionary& pictures = platform::arrayForKey(product, "productImageVOList");
    if (!pictures.empty()) {
        platform::Dictionary gallery = platform::Dictionary::array();
        for (std::size_t i = 0; i < pictures.size() && i < kMostPictures; ++i) {
            const std::string address = platform::stringForKey(pictures[i], "imageURL");
            if (platform::isBlank(address)) {
                continue;
            }
            gallery.push_back({{"ImageUrl", address}});
            // Index zero of the record's list, not of the gallery. When that entry has a blank
            // address, neither the picture nor the shared address is set here, even if a later
            // entry opens the gallery.
            if (i == 0) {
                productImageView_->setNetworkImage(address);
                shareImageURL_ = address;
            }
        }
        galleryView_->setDataSource(gallery);
    }
    galleryView_->startPlay(false);
}

void QuonProductListLayout1DetailViewController::showPrices(const platform::Dictionary& product) {
    // Either price in words (no price, not for sale, past counting) stands without the unit line; a
    // record without an original price shows none, and no line struck through nothing.
    priceLabel_->setText(screens::priceText(product));
    unitLabel_->setText(screens::unitLineBesidePrice(product));
    const std::string originalPrice = screens::originalPriceText(product);
    originalPriceLabel_->setText(originalPrice);
    // The second unit line depends on the original price alone: it is shown only when that price
    // is an amount, whatever the current price says.
    unitLabel2_->setText(screens::priceShowsAmount(product, "originalPrice") ? screens::unitLine(product)
                                                                             : std::string());
    // Each pair is unit label, then price label. The price is fitted to its text first, since the
    // unit label is placed against the price's right edge.
    for (const auto& [unitLabel, priceLabel] :
         {std::pair{unitLabel_, priceLabel_}, std::pair{unitLabel2_, originalPriceLabel_}}) {
        screens::fitWidthToText(*priceLabel);
        screens::fitWidthToText(*unitLabel);
        screens::placeRightOf(*unitLabel, *priceLabel);
    }
    platform::Rect line = delLabel_->frame();
    line.size = {originalPriceLabel_->frame().width() + unitLabel2_->frame().width() + 5, 1};
    delLabel_->setFrame(line);
    // Even with both texts empty the width above would come to at least 5, so the line has to be
    // hidden and not merely left short.
    delLabel_->setHidden(originalPrice.empty());
}

// Stock, sales and views share one row, a third of the width each.
void QuonProductListLayout1DetailViewController::showCounts(const platform::Dictionary& product) {
    salesVolumeLabel_->setText(platform::format("销量 %d", platform::integerForKey(product, "buyCount")));
    inventoryLabel_->setText(platform::format("库存 %d", platform::integerForKey(product, "quantity")));
    browseCountLabel_->setText(platform::format("浏览数 %d", platform::integerForKey(product, "readTimes")));
    // For a page 300 wide, stock takes 0 to 100 and sales 100 to 200. The views label gets the
    // same width but keeps the x it already has; the stock label's y and height serve all three.
    const double third = getViewFrameWidth() / 3;
    const platform::Rect stock{0, inventoryLabel_->frame().y(), third, inventoryLabel_->frame().height()};
    inventoryLabel_->setFrame(stock);
    salesVolumeLabel_->setFrame({third, stock.y(), third, stock.height()});
    browseCountLabel_->setFrame({browseCountLabel_->frame().x(), stock.y(), stock.width(), stock.height()});
}

// Each build replaces the previous grid, so an option's place in its block is its index.
void QuonProductListLayout1DetailViewController::initSizeColorView() {
    // The separator is always built along with choiceView_, so testing one covers both.
    if (choiceView_) {
        choiceView_->removeFromSuperview();
        choiceSeparator_->removeFromSuperview();
    }
    // From here on a null block means the product has no such choice. The tap handlers and the
    // choice button's enabled state rely on that.
    colorBlock_.reset();
    sizeBlock_.reset();
    // Starts with no height; the real one is set once the bottom of the last block is known.
    choiceView_ =
        std::make_shared<platform::View>(platform::Rect{0, screens::bottomOf(*lineLabel2_) + 10, 320, 0});
    // Cleared first, so that after a reload a product without options doesn't keep the earlier
    // captions.
    colorLabel_->setText("");
    sizeLabel_->setText("");
    double bottom = 0;
    if (!colorArray_.empty()) {
        colorBlock_ = std::make_unique<ProductOptionBlock>("颜色", colorArray_, 0,
                                                           [this](int tag) { colorButtonAction(tag); });
        choiceView_->addSubview(colorBlock_->view());
        bottom = screens::bottomOf(*colorBlock_->view());
        colorLabel_->setText(platform::format("颜色-%@", colorArray_.front()));
        screens::fitWidthToText(*colorLabel_);
    }
    if (!sizeArray_.empty()) {
        // Sizes start 10 below the colours: a colour block ending at 90 puts them at 100. Without
        // colours they start at the top.
        sizeBlock_ = std::make_unique<ProductOptionBlock>("尺寸", sizeArray_, colorBlock_ ? bottom + 10 : 0,
                                                          [this](int tag) { sizeButtonAction(tag); });
        choiceView_->addSubview(sizeBlock_->view());
        bottom = screens::bottomOf(*sizeBlock_->view());
        sizeLabel_->setText(platform::format("尺寸-%@", sizeArray_.front()));
        screens::fitWidthToText(*sizeLabel_);
        if (colorBlock_) {
            // Relies on the colour caption having been fitted above. Without colours the size
            // caption takes over that caption's x.
            screens::placeRightOf(*sizeLabel_, *colorLabel_, 8);
        } else {
            platform::Rect frame = sizeLabel_->frame();
            frame.origin.x = colorLabel_->frame().x();
            sizeLabel_->setFrame(frame);
        }
    }
    for (platform::Label* caption : {colorLabel_.get(), sizeLabel_.get()}) {
        caption->setTextColor(screens::colorOfText(Text("#999999")));
    }
    screens::setHeight(*choiceView_, bottom);
    // Stands 8 below the choices and is 1 high; choiceButtonAction adds these up as 9 when it
    // unfolds the row.
    choiceSeparator_ =
        std::make_shared<platform::View>(platform::Rect{0, screens::bottomOf(*choiceView_) + 8, 320, 1});
    choiceSeparator_->setBackgroundColor(screens::colorOfText(Text("#e1e1e1")));
    middleView_->addSubview(choiceView_);
    middleView_->addSubview(choiceSeparator_);
    choiceButton_->setEnabled(colorBlock_ || sizeBlock_);
}

void QuonProductListLayout1DetailViewController::colorButtonAction(int tag) {
    // A tag below kTagBase gives a negative difference, which turns into a huge unsigned index and
    // fails the same bound check as a tag past the end.
    const auto index = static_cast<std::size_t>(tag - ProductOptionBlock::kTagBase);
    if (!colorBlock_ || index >= colorArray_.size()) {
        return;
    }
    colorBlock_->markChosen(tag);
    // adToCartButtonAction and buyNowButtonAction read this value when they build the cart item.
    color_ = colorArray_[index];
    colorLabel_->setText(platform::format("颜色-%@", *color_));
    screens::fitWidthToText(*colorLabel_);
}

void QuonProductListLayout1DetailViewController::sizeButtonAction(int tag) {
    const auto index = static_cast<std::size_t>(tag - ProductOptionBlock::kTagBase);
    if (!sizeBlock_ || index >= sizeArray_.size()) {
        return;
    }
    sizeBlock_->markChosen(tag);
    size_ = sizeArray_[index];
    sizeLabel_->setText(platform::format("尺寸-%@", *size_));
    screens::fitWidthToText(*sizeLabel_);
}

void QuonProductListLayout1DetailViewController::choiceButtonAction() {
    // The layout below is redone inside the animated block, so the description and the comments
    // move together with the row.
    platform::Animation::animate(platform::Duration(0.5), [this] {
        if (isHide_) {
            isHide_ = false;
            // The 9 is the separator's gap of 8 plus its height of 1: choices starting at 50 and
            // 120 high end at 170, and the row ends at 179, just under the separator.
            screens::setHeight(*middleView_, choiceView_->frame().y() + choiceView_->frame().height() + 9);
        } else {
            isHide_ = true;
            screens::setHeight(*middleView_, kCollapsedChoiceHeight);
        }
        layOutBelowChoice();
    });
}

// The description moves first, since the comments are laid out against it.
void QuonProductListLayout1DetailViewController::layOutBelowChoice() {
    screens::setTop(*detailDescriptionWebView_, screens::bottomOf(*middleView_));
    comments_->layOut(*containerScrollView_, *detailDescriptionWebView_);
}

// The comments may have arrived before or after the description. Both paths end in the same layOut
// call, so either order gives the final layout.
void QuonProductListLayout1DetailViewController::didFinishLoad(platform::WebView& webView) {
    screens::showLoadedDescription(webView);
    comments_->layOut(*containerScrollView_, webView);
    progressHUD()->dismiss();
}

// Takes the indicator down as well, since showProduct leaves it up. The texts and prices already
// filled in stay on screen.
void QuonProductListLayout1DetailViewController::didFailLoad(platform::WebView& /*webView*/,
                                                             std::string_view /*error*/) {
    progressHUD()->dismiss();
}

bool QuonProductListLayout1DetailViewController::shouldStartLoad(platform::WebView& /*webView*/,
                                                                 std::string_view url,
                                                                 platform::WebNavigationType /*type*/) {
    return screens::loadsInPlace(url);
}

// --- The latest comments ---------------------------------------------------------------------------

void QuonProductListLayout1DetailViewController::initDiscussionData(bool fresh) {
    // Asks for the first page. The product id is part of the key, which keeps one product's
    // comments apart from another's.
    comments_->load(fresh, {{"productId", productId_}, {"current", "1"}},
                    screens::kProductCommentsKeyPrefix + productId_,
                    [this] { comments_->layOut(*containerScrollView_, *detailDescriptionWebView_); });
}

}  // namespace vorn::product
