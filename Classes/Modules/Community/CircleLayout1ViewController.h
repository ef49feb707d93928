// The circle's timeline: members' posts page by page under a header with one member's background
// picture, portrait and nickname. The module's entry shows every member's posts under the logged-in
// member's header; the own page shows the logged-in member's posts, and there the member changes the
// header's background; another member's page shows that member's posts and header. The member record
// comes first and then the first page of posts; both are kept in the response cache and shown when the
// server cannot be reached. A post opens its detail, a portrait the author's page, a picture the viewer,
// and the navigation bar's button the publishing screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Community/CircleLayout1Cell.h"
#include "Classes/Modules/Community/CircleOpening.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/PictureUpload.h"
#include "Classes/Widgets/VornScaleImageView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace vorn::community {

class CircleLayout1ViewController : public screens::PagedListScreen, public CircleLayout1CellDelegate {
  public:
    static constexpr const char* kNoBackground = "quan_top_bg.png";
    static constexpr const char* kPublishPicture = "quan_topic.png";

    CircleLayout1ViewController();
    ~CircleLayout1ViewController() override;

    void setCirclePage(CirclePage page) { circlePage_ = page; }
    CirclePage circlePage() const { return circlePage_; }
    // The shown member of another member's page.
    void setMemberId(std::string memberId) { memberId_ = std::move(memberId); }
    const std::string& memberId() const { return memberId_; }

    // JSON null until the first record or page arrived; of the page only its page fields are kept, its
    // posts are the rows.
    const platform::Dictionary& circleUserDataInfo() const { return circleUserDataInfo_; }
    const platform::Dictionary& circleDataInfo() const { return circleDataInfo_; }
    bool shouldRefreshListData() const { return shouldRefreshListData_; }
    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }
    std::string uploadTag() const;

    void initView() override;
    // Page 1 afresh (true) or the next page (false) of the posts.
    void initData(bool fresh) override;
    void refreshData() override;
    // Loads the member record, then the first page of posts.
    void initUserInfo();
    void updateUI();

    void goToPublishDiscussion();
    void bgButtonAction();
    void changeBgImageButtonAction();
    // The own page's portrait: the member's circle profile.
    void changePhotoImageButtonAction();
    void userLogoutSuccess();

    // --- The list widget and the rows ------------------------------------------------------------
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    void showUserInfoAtIndex(CircleLayout1Cell& cell, int index) override;
    void showCellImageAtIndex(CircleLayout1Cell& cell, int index, const std::string& picture) override;

    // --- Outlets ---------------------------------------------------------------------------------
    platform::View& galleryView() const { return *galleryView_; }
    VornScaleImageView& bgImageView() const { return *bgImageView_; }
    VornScaleBorderImageView& userImageView() const { return *userImageView_; }
    platform::Label& nibNameLabel() const { return *nibNameLabel_; }
    platform::Button& publishButton() const { return *publishButton_; }
    screens::PictureUpload& pictureFlow() const { return *pictureUpload_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    void buildHeader();
    void observe();
    std::optional<std::string> memberIdOfRecord() const;
    std::optional<std::string> memberIdOfPosts() const;
    std::string postsCacheKey() const;
    void didLoadMember(const platform::Dictionary& reply);
    void didFailMember();
    void didLoadPosts(bool fresh, platform::Dictionary&& reply);
    void didFailPosts(bool fresh);
    bool showStoredPosts();
    void showHeaderPictures(const std::optional<std::string>& portrait,
                            const std::optional<std::string>& background);
    void showSessionPortrait();
    void didUploadBackground(const platform::Dictionary& reply, const platform::ImagePtr& picture);
    void didFailBackgroundUpload(const platform::Dictionary& reply);
    void updateUserInfo();
    void didUpdateBackground(const platform::Dictionary& reply, const std::optional<std::string>& surname);
    void resetForm();

    CirclePage circlePage_ = CirclePage::WholeCircle;
    std::string memberId_;
    platform::Dictionary circleUserDataInfo_;
    platform::Dictionary circleDataInfo_;
    bool shouldRefreshListData_ = false;
    platform::ImagePtr selectedImage_;
    std::optional<std::string> selectFilePath_;

    std::shared_ptr<platform::View> galleryView_;
    std::shared_ptr<VornScaleImageView> bgImageView_;
    std::shared_ptr<platform::Button> bgButton_;
    std::shared_ptr<VornScaleBorderImageView> userImageView_;
    std::shared_ptr<platform::Label> nibNameLabel_;
    std::shared_ptr<platform::Button> publishButton_;
    std::shared_ptr<platform::BarButtonItem> rightButtonItem_;
    std::shared_ptr<CircleLayout1Cell> sampleCell_;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;
    platform::NotificationObservations circleObservations_;
};

}  // namespace vorn::community
