// The forms this device sent from one form tab, newest first, ten to a page, each with its answer state;
// a reply turns its row green. A swipe deletes the device's record (the replies stay). The list reads the
// local store only and sends nothing to the server; forms that cannot be read are said to be so, never
// none.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::form {

// What the list says when the sent forms cannot be read now.
inline constexpr const char* kSentFormsUnreadableText = "记录暂时无法读取，请稍后再试";

class FlexiFormSentList : public VornPageViewController, public VornSimpleTableViewDelegate {
  public:
    static constexpr std::int64_t kPageSize = 10;
    static constexpr double kRowHeight = 91;
    static constexpr double kRefreshDelay = 2.0;

    ~FlexiFormSentList() override;

    // YES: the first page replaces the rows; NO: the next older page is appended.
    void initData(bool firstPage);
    void refreshTableData();
    void receiveMessage(const platform::Notification& notification);

    VornSimpleTableView& dataTableView() const { return *dataTableView_; }
    const platform::Dictionary& pageDit() const { return pageDit_; }
    std::int64_t formPage() const { return formPage_; }
    bool observesReplies() const { return observesReplies_; }
    // Whether the newest forms could not be read the last time the list read them.
    bool formsUnreadable() const { return unreadable_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    platform::Dictionary* arrayOfTableView(VornSimpleTableView& tableView) override;
    void reloadDataOfTableView(VornSimpleTableView& tableView) override;
    void reloadMoreDataOfTableView(VornSimpleTableView& tableView) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return kRowHeight;
    }
    void commitEditingStyle(VornSimpleTableView& tableView, platform::TableViewCellEditingStyle style,
                            int index) override;

  protected:
    FlexiFormSentList() = default;
    // The delete button's title; none keeps the platform's own.
    virtual std::optional<std::string> deleteTitle() const = 0;
    virtual std::string detailClassName() const = 0;

  private:
    void initView();
    // Rows that changed in the store since they were read (a reply that came while the list was away).
    void rereadStatuses();

    std::string customTabId_;
    std::int64_t formPage_ = 0;
    platform::Dictionary pageDit_ = platform::Dictionary::object();
    bool cancelController_ = false;
    bool observesReplies_ = false;
    bool unreadable_ = false;
    std::shared_ptr<VornSimpleTableView> dataTableView_;
    platform::NotificationObservations observations_;
};

class Flexi_FormLayout1Level2ViewController final : public FlexiFormSentList {
  protected:
    std::optional<std::string> deleteTitle() const override { return "删除"; }
    std::string detailClassName() const override { return "Flexi_FormLayout1Level2DetailViewController"; }
};

class Flexi_FormLayout2Level2ViewController final : public FlexiFormSentList {
  protected:
    std::optional<std::string> deleteTitle() const override { return std::nullopt; }
    std::string detailClassName() const override { return "Flexi_FormLayout2Level2DetailViewController"; }
};

}  // namespace vorn::form
