// One stored push message: its title, time and body (the body also rendered as HTML), a bar with a
// delete button, which asks first, and a share button, which shares the message with the
// application's download links. The message centre and the long-push list each name their own detail;
// they differ in where the content comes from and how the message is marked read.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebView.h"

namespace vorn {

class PushMessageDetailViewController : public VornPageViewController,
                                        public DataInfoReceiver,
                                        public platform::WebViewDelegate {
  public:
    static constexpr double kGap = 15;
    static constexpr double kBarCornerRadius = 3;
    static constexpr platform::Duration kWebFadeSeconds{0.3};
    static constexpr int kDeleteConfirmIndex = 1;

    ~PushMessageDetailViewController() override;

    // The list's row of the message, handed over before the screen shows.
    void setDataInfo(const platform::Dictionary& row) override { dataInfo_ = row; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }

    void initView();
    // Asks before deleting the message; confirmed, the message goes and the screen closes.
    void deleteButtonAction();
    // Shares the message with the download links, fetched once per screen.
    void shareButtonAction();
    void share(const std::string& link);
    const std::optional<std::string>& shareLink() const { return shareLink_; }

    // --- Outlets -------------------------------------------------------------------------------------
    platform::Label& briefLabel() const { return *briefLabel_; }
    platform::Label& dateLabel() const { return *dateLabel_; }
    platform::Label& contentLabel() const { return *contentLabel_; }
    platform::WebView& contentWebView() const { return *contentWebView_; }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::ScrollView& contentScrollView() const { return *contentScrollView_; }
    platform::View& barView() const { return *barView_; }
    platform::Button& deleteButton() const { return *deleteButton_; }
    platform::Button& shareButton() const { return *shareButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void didFinishLoad(platform::WebView& webView) override;

  protected:
    virtual PushMessageTable& messageTable() const = 0;
    // Fills the screen once its frames are set: marks the message read and lays out its content.
    virtual void showContent() = 0;
    // Shows a title, body and time and lays them out under one another.
    void layoutContent(const std::string& title, const std::string& body, const std::string& time);
    double contentHeight() const;

  private:
    void buildBar(double width);
    void deleteConfirmed(int index);

    platform::Dictionary dataInfo_;
    std::optional<std::string> shareLink_;
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<platform::Label> briefLabel_;
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::WebView> contentWebView_;
    std::shared_ptr<platform::View> barView_;
    std::shared_ptr<platform::Button> deleteButton_;
    std::shared_ptr<platform::Button> shareButton_;
};

}  // namespace vorn
