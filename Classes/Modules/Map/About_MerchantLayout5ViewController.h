// The about-merchant page: the business's name, address, post code, e-mail, telephone and fax, its
// description, a call button and a map with a pin on the company's place and a bubble over it; a tap on
// the bubble (or the pin) opens the driving-route screen. The last good reply is kept in the response
// cache and shown when the server cannot be reached.
#pragma once

#include <array>
#include <memory>

#include "Classes/Modules/Map/MapAnnotations.h"
#include "Classes/Modules/Map/VornBubbleAnnotationAccessoryView.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Widgets/VornRefreshHeaderView.h"
#include "Platform/Sdk/MapView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebView.h"

namespace vorn {

class About_MerchantLayout5ViewController final : public VornBaseViewController,
                                                  public VornRefreshHeaderViewDelegate,
                                                  public VornBubbleAnnotationAccessoryViewDelegate,
                                                  public platform::MapViewDelegate,
                                                  public platform::WebViewDelegate {
  public:
    static constexpr const char* kAction = "tabs_getAboutMerchant.action";
    static constexpr const char* kRouteScreen = "VornNativeMapNavigationViewController";
    static constexpr int kAccessoryTagBase = 666;
    // The bubble's tag, by which a person at the console finds it.
    static constexpr int kBubbleTag = 660;
    static constexpr double kMapHeight = 200;

    ~About_MerchantLayout5ViewController() override;

    // Loads the record again (also what a pull of the header does).
    void loadData();
    // The call button: dials the telephone number when there is one.
    void contactButtonAction();
    // The pin's own button: opens the route screen as the bubble does.
    void accessoryViewDidClick();

    // --- What tests read ---------------------------------------------------------------------------------
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    const std::shared_ptr<VornAnnotation>& pinAnnotation() const { return pinAnnotation_; }
    const std::shared_ptr<VornBubbleAnnotationAccessoryView>& bubbleAnnotationView() const {
        return bubbleAnnotationView_;
    }
    int regionCounter() const { return regionCounter_; }
    const std::shared_ptr<platform::ScrollView>& containerScrollView() const { return containerScrollView_; }
    const std::shared_ptr<platform::MapView>& locationMapView() const { return locationMapView_; }
    const std::shared_ptr<platform::View>& merchantInfomationView() const { return merchantInfomationView_; }
    // label1 to label6: name, address, post code, e-mail, telephone, fax.
    const std::shared_ptr<platform::Label>& label(std::size_t number) const { return labels_.at(number - 1); }
    const std::shared_ptr<platform::WebView>& descriptionTextView() const { return descriptionTextView_; }
    const std::shared_ptr<platform::Button>& contactButton() const { return contactButton_; }
    const std::shared_ptr<VornRefreshHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }

    // --- Platform ----------------------------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void refreshHeaderViewWillRefreshData(VornRefreshHeaderView& header) override;
    void didSelect(VornBubbleAnnotationAccessoryView& bubble, std::int64_t index) override;
    std::shared_ptr<platform::AnnotationView> viewForAnnotation(
        platform::MapView& mapView, const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    void didAddAnnotationViews(platform::MapView& mapView,
                               const std::vector<platform::AnnotationView*>& views) override;
    void didSelectAnnotationView(platform::MapView& mapView, platform::AnnotationView& view) override;
    void regionWillChange(platform::MapView& mapView, bool animated) override;
    void regionDidChange(platform::MapView& mapView, bool animated) override;
    void didFinishLoad(platform::WebView& webView) override;

  private:
    // Views (About_MerchantLayout5Page.cpp).
    void buildPage();
    void initView();
    void initMerchantInfoView(const platform::Dictionary& fields);
    void loadDescription(const std::string& html);
    void resetView();

    // Data and map.
    void showReply(bool fromServer);
    void showStoredReply();
    // Answers whether a pin was placed.
    bool placePin();
    void selectPinLater();
    void centreOnPin(bool animated);
    void takeSelectedView(platform::AnnotationView* view);
    void scheduleBubbleStep();
    void bubbleStep();
    void openRouteScreen();

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    platform::Dictionary merchantInfomation_ = platform::Dictionary::object();
    std::shared_ptr<VornAnnotation> pinAnnotation_;
    std::weak_ptr<platform::AnnotationView> selectedAV_;
    std::shared_ptr<VornBubbleAnnotationAccessoryView> bubbleAnnotationView_;
    int regionCounter_ = 0;
    std::shared_ptr<VornRefreshHeaderView> refreshHeaderView_;

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::View> locationMapContainerView_;
    std::shared_ptr<platform::MapView> locationMapView_;
    std::shared_ptr<platform::View> merchantInfomationContainerView_;
    std::shared_ptr<platform::View> merchantInfomationView_;
    std::shared_ptr<platform::View> infoBgView_;
    std::array<std::shared_ptr<platform::Label>, 6> labels_;
    std::shared_ptr<platform::View> lineLabel1_;
    std::shared_ptr<platform::View> lineLabel2_;
    std::shared_ptr<platform::WebView> descriptionTextView_;
    std::shared_ptr<platform::Button> contactButton_;
};

}  // namespace vorn
