// One supply-and-demand post: its picture, title, date and HTML text, and its author's name, which
// opens the author's branch page. Buttons keep the post as a favourite, call its phone, report it,
// publish a post of one's own and share it. The post and its author are kept in the response cache
// and shown from there when the server cannot be reached.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/GalleryFamily.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebView.h"

namespace vorn::supplydemand {

class QuonPhoto_Info_Post_TabLayout1DetailViewController : public VornPageViewController,
                                                           public DataInfoReceiver,
                                                           private VornSlideGalleryViewDelegate,
                                                           private platform::WebViewDelegate {
  public:
    static constexpr double kPublishBarHeight = 35;

    ~QuonPhoto_Info_Post_TabLayout1DetailViewController() override;

    // The opener's record: a list row or a stored favourite. Its "id" names the post to load.
    void setDataInfo(const platform::Dictionary& post) override { dataInfo_ = post; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    // The post as the server (or the cache) gave it.
    const platform::Dictionary& contentInfo() const { return contentInfo_; }
    bool isStore() const { return isStore_; }
    const platform::ImagePtr& shareImage() const { return shareImage_; }

    void initView();
    void initData();
    void initViewByDataInfo(const platform::Dictionary& post);
    void getMemberInfo();
    // The post's title and text made plain, closed by the download invitation, fitted to 140 units
    // (110 with the share picture).
    std::string shareText() const;

    void shareButtonAction();
    void actionButtonAction();
    void callPhoneButtonAction();
    void storeButtonAction();
    void publicInfoAction();
    void reportButtonAction();

    // --- Outlets ---------------------------------------------------------------------------------------
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    VornSlideGalleryView& sliderGalleryView() const { return *sliderGalleryView_; }
    platform::View& contentView() const { return *contentView_; }
    platform::Label& briefDescriptionLabel() const { return *briefDescriptionLabel_; }
    platform::Label& dateLabel() const { return *dateLabel_; }
    platform::WebView& detailDescriptionWebView() const { return *detailDescriptionWebView_; }
    platform::Label& companyLabel() const { return *companyLabel_; }
    platform::View& redLineView() const { return *redLineView_; }
    platform::Button& actionButton() const { return *actionButton_; }
    platform::Button& storeButton() const { return *storeButton_; }
    platform::Button& callButton() const { return *callButton_; }
    platform::Button& reportButton() const { return *reportButton_; }
    platform::Button& publicButton() const { return *publicButton_; }
    // None until a post was shown.
    platform::Button* shareButton() const { return shareButton_.get(); }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void buildPage(platform::View& root);
    std::shared_ptr<platform::Button> makeButton(
        const platform::Rect& frame, std::string title,
        void (QuonPhoto_Info_Post_TabLayout1DetailViewController::*action)());
    void showPost(const platform::Dictionary& post);
    void showNothing();
    void placePicture(const platform::Dictionary& post);
    void showAuthor(const platform::Dictionary& member);
    void didFailMember();
    void showShareButton();
    std::string postCacheKey() const;
    std::string memberCacheKey() const;

    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    platform::Dictionary contentInfo_ = platform::Dictionary::object();
    bool isStore_ = false;
    platform::ImagePtr shareImage_;

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<VornSlideGalleryView> sliderGalleryView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> briefDescriptionLabel_;
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::WebView> detailDescriptionWebView_;
    std::shared_ptr<platform::Label> companyLabel_;
    std::shared_ptr<platform::View> redLineView_;
    std::shared_ptr<platform::Button> actionButton_;
    std::shared_ptr<platform::Button> storeButton_;
    std::shared_ptr<platform::Button> callButton_;
    std::shared_ptr<platform::Button> reportButton_;
    std::shared_ptr<platform::Button> publicButton_;
    std::shared_ptr<platform::View> lineLabel_;
    std::shared_ptr<platform::Button> shareButton_;
};

}  // namespace vorn::supplydemand
