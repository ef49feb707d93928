// The list of stored push messages of one module, newest first, with a mark on each unread message,
// swipe-to-delete and a detail screen per message. It keeps the application icon badge at 1 while any
// stored message is unread and at 0 otherwise, and while it exists the shell only stores and announces
// the module's pushes (push count 1) instead of asking whether to open the list.
//
// The message centre and the long-push list are this screen over their own table, cell and detail.
#pragma once

#include <memory>
#include <string>

#include "Classes/Modules/Message/PushMessageCell.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"
#include "Classes/Widgets/VornSimpleTableView.h"

namespace vorn {

// What the list says when its messages cannot be read now.
inline constexpr const char* kMessagesUnreadableText = "消息暂时无法读取，请稍后再试";

class PushMessageListViewController : public VornPageViewController,
                                      public VornSimpleTableViewDelegate,
                                      public HideTabBarReceiver {
  public:
    static constexpr double kRowHeight = 91;
    // After a tap the list reads the table again this much later, when the detail has marked the
    // message read.
    static constexpr platform::Duration kRefreshAfterSelection{0.2};

    ~PushMessageListViewController() override;

    void initView();
    // Reads every stored message again; `reload` also reloads the widget.
    void initData(bool reload);
    void refreshData() { initData(true); }
    // Shows the placeholder over an empty list: "NO_DATA_STRING", or kMessagesUnreadableText when the
    // messages could not be read this time.
    void refreshDataView();
    bool messagesUnreadable() const { return unreadable_; }
    void registerNeededNotificationObservers();
    void removeAllNotificationObservers();
    void moreWillDisappear() { removeAllNotificationObservers(); }

    void setHideTabBar(const std::string& hide) override { hideTabBar_ = hide; }
    const std::string& hideTabBar() const { return hideTabBar_; }
    const platform::Dictionary& dataSource() const { return dataSource_; }
    const std::shared_ptr<VornSimpleTableView>& dataTableView() const { return dataTableView_; }

    // --- The list widget's delegate ----------------------------------------------------------------
    platform::Dictionary* arrayOfTableView(VornSimpleTableView& /*tableView*/) override {
        return &dataSource_;
    }
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return kRowHeight;
    }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    void commitEditingStyle(VornSimpleTableView& tableView, platform::TableViewCellEditingStyle style,
                            int index) override;
    void reloadDataOfTableView(VornSimpleTableView& /*tableView*/) override { initData(true); }
    void reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) override { initData(false); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  protected:
    // What tells the twins apart.
    virtual PushMessageTable& messageTable() const = 0;
    virtual platform::Dictionary rowOfMessage(const VornPushMessage& message) const = 0;
    // The list's class name, which names its cell ("...ViewController" becomes "...Cell").
    virtual std::string listClassName() const = 0;
    virtual std::string detailClassName() const = 0;
    // Whether the detail is handed this list's controller-info dictionary too.
    virtual bool handsControllerInfoToDetail() const = 0;

  private:
    std::shared_ptr<VornSimpleTableView> dataTableView_;
    std::string hideTabBar_;
    bool unreadable_ = false;
    platform::NotificationObservations pushObservations_;
};

}  // namespace vorn
