// The detail of one product: its pictures, name, price and original price with their unit words, stars,
// sales, stock and views, the choice of colour and size, the HTML description and its latest comments,
// over a button bar with the seller's shop, the favourite, buy-now and add-to-cart. The screen draws its
// own header instead of the navigation bar. The product and its comments are kept in the response cache
// for offline display; a comment accepted anywhere makes every later appearance load both again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Product/ProductOptionBlock.h"
#include "Classes/Screens/CommentPreview.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/QuonDiscussListCell.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/TikoShareView.h"
#include "Classes/Widgets/VornImageView.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "Library/RShareKit/RSharer.h"
#include "Platform/Sdk/MessageComposeViewController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/WebView.h"

namespace vorn::product {

class QuonProductListLayout1DetailViewController : public VornPageViewController,
                                                   public ProductIdReceiver,
                                                   public HideGoShopReceiver,
                                                   public QuonDiscussListCellDelegate,
                                                   public TikoShareViewDelegate,
                                                   private platform::MessageComposeDelegate,
                                                   private platform::WebViewDelegate {
  public:
    static constexpr double kButtonBarHeight = 50;
    // The choice area's heights: collapsed, and without any option.
    static constexpr double kCollapsedChoiceHeight = 141;
    static constexpr double kEmptyChoiceHeight = 116;

    QuonProductListLayout1DetailViewController();
    ~QuonProductListLayout1DetailViewController() override;

    void setProductId(const std::string& productId) override { productId_ = productId; }
    const std::string& productId() const { return productId_; }
    void setHideGoShop(bool hide) override { hideGoShop_ = hide; }
    bool hideGoShop() const { return hideGoShop_; }

    // The record on screen; none before a reply (or stored reply) with content.
    const std::optional<platform::Dictionary>& detailDataInfo() const { return detailDataInfo_; }
    const std::optional<std::string>& color() const { return color_; }
    const std::optional<std::string>& size() const { return size_; }
    bool isHide() const { return isHide_; }

    // --- Operations ---------------------------------------------------------------------------------
    // Lays the screen out and loads the product (and, once it is shown, its comments).
    void initView();
    void initViewInfo(const platform::Dictionary& product);
    void initDiscussionData(bool fresh);
    void configreRefreshMode() { refreshData_ = true; }
    void colorButtonAction(int tag);
    void sizeButtonAction(int tag);
    void choiceButtonAction();
    void adToCartButtonAction();
    void buyNowButtonAction();
    void storeButtonAction();
    void gotoShopButtonAction();
    void commentButtonAction();
    void backButtonAction() { popController(); }
    void jumpTo(int shortcut);

    void imageButtonClick(QuonDiscussListCell& cell, int tag) override;

    // --- Sharing (QuonProductListLayout1DetailSharing.cpp) ---------------------------------------
    // Asks the server for the product's share link; a later answer replaces an earlier link.
    void getShareLink();
    const std::optional<std::string>& shareURL() const { return shareURL_; }
    const platform::ImagePtr& shareImage() const { return shareImage_; }
    // Raises the share sheet; copying and text messages are offered once the link has arrived.
    void shareSheetButtonAction();
    void tikoShareViewDidSelect(TikoShareView& sheet, int index) override;
    void tikoShareViewCancel(TikoShareView& sheet) override;
    void shareWeChat(int scene);
    void shareTencent(int scene);
    void shareSina();
    void shareMsg();
    void shareCopy();
    // The share menu of the share kit with the fitted share text; nothing without a product on screen.
    void shareButtonAction();
    void initRShareItem();
    // The share menu's text: name and description made plain, closed by the invitation to download.
    std::string shareMenuText() const;
    TikoShareView& shareSheet() const { return *shareSheet_; }
    platform::Button& shareSheetButton() const { return *shareSheetButton_; }

    // --- Outlets ------------------------------------------------------------------------------------
    platform::View& contentView() const { return *contentView_; }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::View& externView() const { return *externView_; }
    VornPageControlGalleryDisplayView& galleryView() const { return *galleryView_; }
    platform::Label& briefDescriptionLabel() const { return *briefDescriptionLabel_; }
    platform::Label& priceLabel() const { return *priceLabel_; }
    platform::Label& unitLabel() const { return *unitLabel_; }
    platform::Label& originalPriceLabel() const { return *originalPriceLabel_; }
    platform::Label& unitLabel2() const { return *unitLabel2_; }
    platform::View& delLabel() const { return *delLabel_; }
    platform::ImageView& ratingImageView() const { return *ratingImageView_; }
    platform::Label& salesVolumeLabel() const { return *salesVolumeLabel_; }
    platform::Label& inventoryLabel() const { return *inventoryLabel_; }
    platform::Label& browseCountLabel() const { return *browseCountLabel_; }
    platform::View& middleView() const { return *middleView_; }
    platform::Label& colorLabel() const { return *colorLabel_; }
    platform::Label& sizeLabel() const { return *sizeLabel_; }
    platform::Button& choiceButton() const { return *choiceButton_; }
    const ProductOptionBlock* colorBlock() const { return colorBlock_.get(); }
    const ProductOptionBlock* sizeBlock() const { return sizeBlock_.get(); }
    platform::WebView& detailDescriptionWebView() const { return *detailDescriptionWebView_; }
    platform::View& disContentView() const { return *comments_->view(); }
    platform::TableView& discussionTableView() const { return comments_->table(); }
    platform::Button& commentButton() const { return *commentButton_; }
    platform::View& buttonView() const { return *buttonView_; }
    platform::View& gotoShopImageView() const { return *gotoShopImageView_; }
    platform::Button& storeButton() const { return *storeButton_; }
    platform::View& buyNowView() const { return *buyNowView_; }
    platform::View& addCartView() const { return *addCartView_; }
    VornImageView& productImageView() const { return *productImageView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    // Building the views (QuonProductListLayout1DetailViews.cpp).
    void buildHeader(platform::View& root);
    void buildPage();
    void buildPrices(platform::View& page);
    void buildChoiceArea(platform::View& page);
    void buildComments(platform::View& page);
    void buildButtonBar(platform::View& root);
    void layOutButtonBar();

    // Filling them (QuonProductListLayout1DetailInfo.cpp).
    void loadProduct();
    void showProduct(const platform::Dictionary& product);
    void showNothing();
    void showPictures(const platform::Dictionary& product);
    void showPrices(const platform::Dictionary& product);
    void showCounts(const platform::Dictionary& product);
    void initSizeColorView();
    void layOutBelowChoice();
    void showFavourite();

    void didFinish(platform::MessageComposeViewController& composer,
                   platform::MessageComposeResult result) override;
    void offerChannels();
    std::optional<ShareItem> shareItem() const;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;
    bool shouldStartLoad(platform::WebView& webView, std::string_view url,
                         platform::WebNavigationType type) override;

    std::string productId_;
    bool hideGoShop_ = false;
    bool isHide_ = true;
    bool refreshData_ = false;
    std::optional<platform::Dictionary> detailDataInfo_;
    std::vector<std::string> colorArray_;
    std::vector<std::string> sizeArray_;
    std::optional<std::string> color_;
    std::optional<std::string> size_;
    std::string shareTitle_;
    std::string shareDescription_;
    std::string shareImageURL_;
    std::optional<std::string> shareURL_;
    platform::ImagePtr shareImage_;
    std::optional<ShareItem> currentItem_;
    // The Sina Weibo sharer this screen made, reused for every later share.
    std::shared_ptr<sharekit::RSharer> sinaSharer_;
    std::shared_ptr<TikoShareView> shareSheet_;
    std::shared_ptr<platform::Button> shareSheetButton_;

    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::View> externView_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<VornPageControlGalleryDisplayView> galleryView_;
    std::shared_ptr<platform::Label> briefDescriptionLabel_;
    std::shared_ptr<platform::View> pricesView_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> unitLabel_;
    std::shared_ptr<platform::Label> originalPriceLabel_;
    std::shared_ptr<platform::Label> unitLabel2_;
    std::shared_ptr<platform::View> delLabel_;
    std::shared_ptr<platform::ImageView> ratingImageView_;
    std::shared_ptr<platform::Label> salesVolumeLabel_;
    std::shared_ptr<platform::Label> inventoryLabel_;
    std::shared_ptr<platform::Label> browseCountLabel_;
    std::shared_ptr<platform::View> middleView_;
    std::shared_ptr<platform::Label> standardLabel_;
    std::shared_ptr<platform::Label> colorLabel_;
    std::shared_ptr<platform::Label> sizeLabel_;
    std::shared_ptr<platform::Button> choiceButton_;
    std::shared_ptr<platform::View> lineLabel2_;
    std::shared_ptr<platform::View> choiceView_;
    std::shared_ptr<platform::View> choiceSeparator_;
    std::unique_ptr<ProductOptionBlock> colorBlock_;
    std::unique_ptr<ProductOptionBlock> sizeBlock_;
    std::shared_ptr<platform::WebView> detailDescriptionWebView_;
    std::unique_ptr<screens::CommentPreview> comments_;
    std::shared_ptr<platform::Button> commentButton_;
    std::shared_ptr<platform::View> buttonView_;
    std::shared_ptr<platform::View> gotoShopImageView_;
    std::shared_ptr<platform::Button> gotoShopButton_;
    std::shared_ptr<platform::Button> storeButton_;
    std::shared_ptr<platform::View> buyNowView_;
    std::shared_ptr<platform::View> addCartView_;
    std::shared_ptr<VornImageView> productImageView_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::product
