// One branch on one scrolling page: its picture, name, telephone and address; buttons for its web page,
// its applications, the route to it and a call; a gallery of its pictures; three sections (introduction,
// its products page by page, information); and a bar to share it, text it, keep it as a favourite and
// send it a form. The branch is asked afresh and kept for display offline; a branch the server does not
// know ends the page with "该商家未创建商铺", one that could not be asked for and was never kept with
// the missing network. The member account that owns the branch shows a mark.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/WebView.h"

namespace vorn::merchant {

class QuonAbout_MerchantLayout1DetailViewController : public VornPageViewController,
                                                      public DataInfoReceiver,
                                                      public platform::TableViewDataSource,
                                                      public platform::TableViewDelegate,
                                                      public platform::WebViewDelegate {
  public:
    enum TopButton {
        kWebButton = 1001,
        kIosButton,
        kAndroidButton,
        kRouteButton,
        kCallButton,
        kDownloadButton
    };
    enum Section { kIntroduction = 10001, kProducts, kInformation };
    enum BottomButton { kShareButton = 101, kMessageButton, kStoreButton, kFormButton };
    static constexpr double kBottomBarHeight = 44;
    static constexpr double kNoProductBandHeight = 50;

    ~QuonAbout_MerchantLayout1DetailViewController() override;

    // --- What openers hand it -------------------------------------------------------------------------
    void setDataInfo(const platform::Dictionary& branch) override { dataInfo_ = branch; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    // The branch asked for when the handed record has no "id".
    void setBranchTabId(const std::string& tabId) { setTabId(tabId); }

    // --- State ----------------------------------------------------------------------------------------
    const std::optional<platform::Dictionary>& merchantInfomation() const { return merchantInfomation_; }
    const platform::Dictionary& galleryList() const { return galleryList_; }
    bool isStore() const { return isStore_; }
    bool isLastPage() const { return currentPage() >= totalPage(); }
    // The share text: the name and the introduction made plain, cut to fit with the invitation behind.
    std::string shareText() const;

    // --- Actions --------------------------------------------------------------------------------------
    void topButtonAction(int tag);
    void middleButtonAction(int tag);
    void bottomButtonAction(int tag);
    void showImagesButtonAction();
    void shareButtonAction();
    // Asks for a page of the branch's products: the first afresh or the next.
    void initData(bool fresh);

    // --- Outlets --------------------------------------------------------------------------------------
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::View& contentView() const { return *contentView_; }
    VornImageView& showImage() const { return *showImage_; }
    platform::Label& merchantLabel() const { return *merchantLabel_; }
    platform::Label& phoneLabel() const { return *phoneLabel_; }
    platform::Label& addressLabel() const { return *addressLabel_; }
    platform::View& tagView() const { return *tagView_; }
    platform::Button& button(int tag) const;
    platform::WebView& introduceWebView() const { return *introduceWebView_; }
    platform::WebView& infoWebView() const { return *infoWebView_; }
    platform::TableView& productTableView() const { return *productTableView_; }
    platform::View& bottomView() const { return *bottomView_; }
    // The favourite button's picture: whether the branch is a favourite.
    platform::ImageView& storeImageView() const { return *storeImageView_; }

    // --- The product table and the description web views ----------------------------------------------
    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;
    void didSelectRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didFinishLoad(platform::WebView& webView) override;

    void loadView() override;
    void viewDidLoad() override;

  private:
    // Views (DetailViews.cpp).
    void buildHeader(platform::View& page);
    void buildSections(platform::View& page);
    void buildBottomBar(platform::View& root);
    std::shared_ptr<platform::Button> addButton(platform::View& parent, const platform::Rect& frame,
                                                const char* title, int tag);
    void initView();
    void layOutContent(const platform::View& shown);
    // The branch (DetailViewController.cpp).
    void requestBranch();
    std::string branchId() const;
    // `unreachable` when the request failed: the page, if it ends, says the network is missing.
    void showBranch(const platform::Dictionary& branch, bool unreachable);
    void initMerchantInfoView();
    void getMemberInfo();
    void refreshData();
    void showNoNetwork();
    // Products (DetailProducts.cpp).
    void takeProducts(bool fresh, const platform::Dictionary& reply);
    void failProducts();
    void dismiss();
    std::string productsCacheKey() const;
    // Actions (DetailActions.cpp).
    void openRoute();
    void toggleStore();
    void openForm();
    void showStoreState();

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    std::optional<platform::Dictionary> merchantInfomation_;
    bool branchUnreachable_ = false;
    platform::Dictionary galleryList_ = platform::Dictionary::array();
    bool isStore_ = false;
    double contentHeight_ = 0;
    int shownSection_ = kIntroduction;

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<VornImageView> showImage_;
    std::shared_ptr<platform::Label> merchantLabel_;
    std::shared_ptr<platform::Label> phoneLabel_;
    std::shared_ptr<platform::Label> addressLabel_;
    std::shared_ptr<platform::View> tagView_;
    std::shared_ptr<platform::ImageView> storeImageView_;
    std::shared_ptr<platform::WebView> introduceWebView_;
    std::shared_ptr<platform::WebView> infoWebView_;
    std::shared_ptr<platform::TableView> productTableView_;
    std::shared_ptr<platform::View> bottomView_;
    std::array<std::shared_ptr<platform::View>, 3> lines_;
};

}  // namespace vorn::merchant
