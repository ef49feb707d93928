// A simpler product detail for a merchant's products, handed the product's list row: pictures, name,
// price with its unit words, stars with their caption, a quantity stepper, add-to-cart and buy-now, and
// the HTML description, under the navigation bar titled with the product's name. The product is kept in
// the response cache for offline display.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/WebView.h"

namespace vorn::product {

// Keeps the list row it was handed and the product's detail record in two separate optionals, so
// each can be absent while the other is present. DataInfoReceiver is a public base, so code
// holding only a view controller can reach setDataInfo through a cast. The text and web view
// delegates are private bases, so outside code cannot pass this controller off as either one.
class QuonAbout_MerchantLayout1ProductDetailViewController : public VornBaseViewController,
                                                             public DataInfoReceiver,
                                                             private platform::TextInputDelegate,
                                                             private platform::WebViewDelegate {
  public:
    ~QuonAbout_MerchantLayout1ProductDetailViewController() override;

    // The product's list row: its "id" names the product, its "productName" titles the screen.
    void setDataInfo(const platform::Dictionary& row) override { dataInfo_ = row; }
    // Empty until a detail record has been stored. The result refers to the member itself, so it
    // follows later changes and must not outlive the controller.
    const std::optional<platform::Dictionary>& detailDataInfo() const { return detailDataInfo_; }

    void initView();
    void initViewInfo(const platform::Dictionary& product);
    void addButtonAction();
    void minusButtonAction();
    void adToCartButtonAction();
    void buyNowButtonAction();
    void buyNow();
    void doneButtonAction();

    // --- Outlets ------------------------------------------------------------------------------------
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    // Like the other outlet accessors, this dereferences a pointer that starts out null. Calling
    // one before its view exists is undefined behaviour, so the page must have been built first.
    VornPageControlGalleryDisplayView& galleryView() const { return *galleryView_; }
    platform::Label& briefDescriptionLabel() const { return *briefDescriptionLabel_; }
    platform::Label& introductionLabel() const { return *introductionLabel_; }
    platform::ImageView& ratingImageView() const { return *ratingImageView_; }
    platform::Label& priceDisplayLabel() const { return *priceDisplayLabel_; }
    platform::Label& priceLabel() const { return *priceLabel_; }
    platform::Label& unitLabel() const { return *unitLabel_; }
    platform::TextField& amountTextField() const { return *amountTextField_; }
    platform::Button& addButton() const { return *addButton_; }
    platform::Button& minuteButton() const { return *minuteButton_; }
    platform::Button& buyButton() const { return *buyButton_; }
    platform::Button& cartButton() const { return *cartButton_; }
    platform::WebView& detailDescriptionWebView() const { return *detailDescriptionWebView_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void buildPage(platform::View& root);
    void buildStepper();
    void loadProduct();
    void showProduct(const platform::Dictionary& product);
    void showRating(const platform::Dictionary& product);
    void layOutBelowName();
    std::int64_t amount() const;

    // The four callbacks are private here, but the field and the web view can still call them
    // through the delegate interfaces.
    void didEndEditing(platform::TextInput& input) override;
    bool shouldReturn(platform::TextInput& input) override;
    void didFinishLoad(platform::WebView& webView) override;
    // A string_view does not own its text, so copy the error if it is needed after this call
    // returns.
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

    // setDataInfo only stores the row and starts neither a load nor a redraw, so the row has to be
    // in place before the code that reads it runs.
    std::optional<platform::Dictionary> dataInfo_;
    std::optional<platform::Dictionary> detailDataInfo_;

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<VornPageControlGalleryDisplayView> galleryView_;
    std::shared_ptr<platform::Label> briefDescriptionLabel_;
    std::shared_ptr<platform::View> lineLabel_;
    std::shared_ptr<platform::Label> introductionLabel_;
    std::shared_ptr<platform::ImageView> ratingImageView_;
    std::shared_ptr<platform::Label> priceDisplayLabel_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> unitLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Button> addButton_;
    std::shared_ptr<platform::Button> minuteButton_;
    std::shared_ptr<platform::TextField> amountTextField_;
    std::shared_ptr<platform::View> amountBgImageView_;
    std::shared_ptr<platform::Button> buyButton_;
    std::shared_ptr<platform::Button> cartButton_;
    std::shared_ptr<platform::View> bottomlineLable_;
    std::shared_ptr<platform::WebView> detailDescriptionWebView_;
    // As the last member this is destroyed first, before the views and dictionaries above it. Keep
    // it last if callbacks registered through it use those members.
    platform::NotificationObservations observations_;
};

}  // namespace vorn::product
