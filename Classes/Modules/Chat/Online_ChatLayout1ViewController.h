// The chat tab: a one-to-one conversation between this device's chat account and the business's agent
// ("listener"). It shows a sliding window of the messages stored for its tab, oldest at the top: the
// newest 200 when it opens, 100 older ones on a pull down, 100 newer ones on a pull up past the end. It
// sends texts through the chat connection and pictures through the chat's upload queue, shows the
// business's welcome words as the newest message while it is open, deletes messages and opens pictures
// full screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Modules/Chat/Online_ChatLayout1Cell.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/MessageVornSimpleTableView.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/TextInput.h"

namespace vorn::chat {

// What the chat says while its conversation's messages cannot be read.
inline constexpr const char* kHistoryUnreadableText = "聊天记录暂时无法读取，请稍后再试";

class Online_ChatLayout1ViewController : public VornPageViewController,
                                         public MessageVornSimpleTableViewDelegate,
                                         public ChatBubbleDelegate,
                                         public platform::TextInputDelegate,
                                         public platform::ActionSheetDelegate,
                                         public platform::ImagePickerControllerDelegate {
  public:
    static constexpr std::int64_t kRecentWindow = 200;
    static constexpr std::int64_t kPageSize = 100;
    static constexpr int kConnectionAlertTag = 111;
    static constexpr double kBarHeight = 44;

    Online_ChatLayout1ViewController();
    ~Online_ChatLayout1ViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The message window.
    void initRecentData();
    void initLastPageData();
    void initNextPageData();
    void initChatData();
    void refreshTableData();
    void didReceiveXMPPMessage(const platform::Notification& notification) override;

    void addWelcomeWords();
    // Answers whether the page holds no welcome words any more.
    bool deleteAllWelcomeWords();

    void sendButtonAction();
    void appendButtonAction();
    void expandButtonAction();
    void scrollToEnd();
    void setBottomBarPosition(int position);

    void browseLocalDetailImage(const std::string& path) override;
    void browseNetworkDetailImage(const std::string& address) override;
    void longPressedHandler(const platform::Dictionary& rowAndCoreId) override;

    // The list's delegate.
    platform::Dictionary* arrayOfTableView(VornSimpleTableView& tableView) override;
    void reloadDataOfTableView(VornSimpleTableView& tableView) override;
    void reloadMoreDataOfTableView(VornSimpleTableView& tableView) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void commitEditingStyle(VornSimpleTableView& tableView, platform::TableViewCellEditingStyle style,
                            int index) override;
    std::optional<bool> canEditRowAtIndexPath(VornSimpleTableView& tableView,
                                              platform::IndexPath indexPath) override;

    // The text field, the sheet and the picker.
    bool shouldReturn(platform::TextInput& input) override;
    void didBeginEditing(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;
    void clickedButtonAtIndex(platform::ActionSheet& sheet, int index) override;
    void didFinishPickingImage(platform::ImagePickerController& picker,
                               const platform::ImagePtr& image) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;

    bool shouldShowInFullScreen() const { return shouldShowInFullScreen_; }
    void setShouldShowInFullScreen(bool fullScreen) { shouldShowInFullScreen_ = fullScreen; }

    // Outlets and state, as a person (or a test) sees them.
    MessageVornSimpleTableView& dataTableView() { return *dataTableView_; }
    platform::View& editView() { return *editView_; }
    platform::TextField& messageTextField() { return *messageTextField_; }
    platform::Button& appendButton() { return *appendButton_; }
    platform::Button& sendButton() { return *sendButton_; }
    const std::shared_ptr<platform::Button>& expandButton() const { return expandButton_; }
    bool isInRecentPage() const { return isInRecentPage_; }
    // Whether the last read of the newest messages failed (the page says so, and reads again in view).
    bool historyUnread() const { return historyUnread_; }
    bool isExpand() const { return isExpand_; }
    bool isPush() const { return isPush_; }
    std::int64_t welcomeCoreId() const { return wCoreId_; }

  private:
    void initView();
    void observeNotifications();
    void placeWelcomeWords();
    void readAgainWhatFailed();
    bool isChatReady() const;
    void showConnectionAlert();
    void connectOnRequest();
    void connectionAttemptEnded(bool loggedIn);
    void presentPicker(platform::ImagePickerSource source);
    void dismissPicker();
    void sendPicture(const platform::ImagePtr& image);
    std::string newPictureName(const std::string& base) const;
    void reloadTableDataAfterDelete(std::int64_t coreId);
    void reloadTableDataAfterDelay(std::int64_t coreId, int row, std::size_t sizeBeforeDelete);
    void insertRefill(const std::optional<platform::Dictionary>& record, bool atTop);
    void reloadListAfter(double seconds);
    void pushImageBrowser(const platform::ImagePtr& picture);
    double barY();
    void layOutBars();
    std::shared_ptr<Online_ChatLayout1Cell> cellForRecord(int index);

    std::shared_ptr<MessageVornSimpleTableView> dataTableView_;
    std::shared_ptr<platform::View> editView_;
    std::shared_ptr<platform::TextField> messageTextField_;
    std::shared_ptr<platform::Button> appendButton_;
    std::shared_ptr<platform::Button> sendButton_;
    std::shared_ptr<platform::Button> expandButton_;
    std::shared_ptr<platform::ActionSheet> sheet_;
    std::shared_ptr<platform::ImagePickerController> picker_;
    // The cell that lays rows out to measure them.
    std::shared_ptr<Online_ChatLayout1Cell> measuringCell_;

    std::string appId_;
    std::string customizedTabId_;
    double keyboardHeight_ = 0;  // of the keyboard shown, 0 while none is
    bool isInRecentPage_ = false;
    bool viewDidLoad_ = false;
    bool hidesTabBar_ = false;
    bool isExpand_ = true;
    bool isEditing_ = false;
    bool isPush_ = false;
    bool awaitingConnection_ = false;  // "connect" was tapped and the attempt has not ended
    bool shouldShowInFullScreen_ = false;
    std::int64_t wCoreId_ = 0;
    std::string welcomeWords_;
    bool historyUnread_ = false;    // the last read of the newest messages failed
    bool welcomeUnstored_ = false;  // there are welcome words, and the page could not store them
    platform::NotificationObservations observations_;
};

}  // namespace vorn::chat
