// One sent form as it was sent: a row per pair (pictures from the device's copy), collapsed to the first
// four pairs with a button for the rest, and below it the business's replies, oldest first, with replies
// that arrive while the screen shows standing newest on top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Modules/FlexiForm/FormRowViews.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::form {

// Holds the state and views of one sent form's screen; the two final classes at the end differ
// only in the gallery class they name. The opener hands over the record through setDataInfo, and
// the picture rows report taps back through the FormContentViewDelegate callback. Notifications
// about replies are held in observations_ for as long as the screen lives or until they are
// stopped.
class FlexiFormSentDetail : public VornBaseViewController,
                            public DataInfoReceiver,
                            public FormContentViewDelegate {
  public:
    static constexpr std::size_t kCollapsedPairs = 4;

    ~FlexiFormSentDetail() override;

    // Stores the record and refreshes no view, so call it before the screen is shown, as
    // FlexiFormSentList does just before its push.
    void setDataInfo(const platform::Dictionary& record) override { dataInfo_ = record; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }

    void expandButtonAction();
    void receiveMessage(const platform::Notification& notification);
    // Called from a pair's picture button with the path of the device's copy, not with the web
    // address that the form sent.
    void FormContentViewImageAction(const std::string& imagePath) override;

    bool showContentView() const { return showContentView_; }
    double formHeightWhenHide() const { return formHeightWhenHide_; }
    double formHeightWhenShow() const { return formHeightWhenShow_; }
    const std::vector<std::shared_ptr<FormContentView>>& pairViews() const { return pairViews_; }
    const std::vector<std::shared_ptr<FormReceiveView>>& receiveViewList() const { return receiveViewList_; }
    // The view accessors dereference their pointers without a check. The pointers start empty, so
    // use these only once the views have been created.
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::View& contentView() const { return *contentView_; }
    platform::View& formView() const { return *formView_; }
    platform::Button& expandButton() const { return *expandButton_; }
    platform::View& lineImageView() const { return *lineImageView_; }
    platform::View& messageView() const { return *messageView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  protected:
    FlexiFormSentDetail() = default;
    // The gallery is named by a string, so renaming a gallery class means changing the matching
    // override below too.
    virtual std::string galleryClassName() const = 0;

  private:
    void initView();
    void parseDataInfo();
    void initContentView();

    // Starts as an empty object, so dataInfo() can be read before a record is set.
    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    std::string customTabId_;
    bool showContentView_ = false;
    double formHeightWhenHide_ = 0;
    double formHeightWhenShow_ = 0;
    std::vector<std::shared_ptr<FormContentView>> pairViews_;
    std::vector<std::shared_ptr<FormReceiveView>> receiveViewList_;
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> formView_;
    std::shared_ptr<platform::Button> expandButton_;
    std::shared_ptr<platform::View> lineImageView_;
    std::shared_ptr<platform::View> messageView_;
    // Declared last and therefore destroyed first, before the views and row lists above it.
    platform::NotificationObservations observations_;
};

class Flexi_FormLayout1Level2DetailViewController final : public FlexiFormSentDetail {
  protected:
    std::string galleryClassName() const override { return "Flexi_FormLayout1GalleryViewController"; }
};

class Flexi_FormLayout2Level2DetailViewController final : public FlexiFormSentDetail {
  protected:
    std::string galleryClassName() const override { return "Flexi_FormLayout2GalleryViewController"; }
};

}  // namespace vorn::form
