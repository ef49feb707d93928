// The supply-and-demand board: two type buttons (supply, buy), a search field with search and show-all
// buttons, the posts of the chosen type page by page, and a bar with the publish button. The list loads
// afresh each time the screen comes into view, so a post just published or a detail just left is
// reflected.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/SupplyDemand/PostPagedList.h"
#include "Classes/Modules/SupplyDemand/PostScreenNames.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextInput.h"

namespace vorn::supplydemand {

// The screen is its own search field's delegate. That base is private, so outside code cannot
// treat the screen as a text delegate. The search state lives here, while paging and the stored
// page are the base's work, fed through the protected overrides.
class QuonPhoto_Info_Post_TabLayout1ViewController : public PostPagedList,
                                                     private platform::TextInputDelegate {
  public:
    // The tags tie a tap to a type: typebuttonAction compares with the supply tag and takes
    // anything else as buy, so the two must differ.
    static constexpr int kSupplyButtonTag = 100;
    static constexpr int kBuyButtonTag = 101;
    // The strip kept free above the list; the 30-point rows start at 7 and end at 37, inside it.
    static constexpr double kTypeRowHeight = 44;
    static constexpr double kBottomBarHeight = 35;

    ~QuonPhoto_Info_Post_TabLayout1ViewController() override;

    const std::string& typesupplyAndDemand() const { return typesupplyAndDemand_; }
    // Holds the word as last searched, not as last sent: it may be blank, and it is unset until a
    // search or a type change and again after show-all.
    const std::optional<std::string>& searchKey() const { return searchKey_; }

    // Needs the views from loadView, as it frames, colours and places them.
    void initView() override;
    // Closes the search field's keyboard first.
    void initData(bool fresh) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    // Takes a button tag, not a type text, and reloads even when the tapped type is already the
    // chosen one.
    void typebuttonAction(int tag);
    void searchButtonAction();
    void totalButtonAction();
    void publicInfoAction();
    void doneButtonAction();

    // The view accessors from here on dereference their pointers unchecked, so they may be called
    // only after loadView.
    platform::TextField& searchTextField() const { return *searchTextField_; }
    platform::Label& supplyView() const { return *supplyView_; }
    platform::Label& buyView() const { return *buyView_; }
    platform::ImageView& imageview() const { return *imageview_; }
    platform::View& bottomView() const { return *bottomView_; }
    // As in typebuttonAction, each tag but the supply one means buy.
    platform::Button& typeButton(int tag) const {
        return tag == kSupplyButtonTag ? *supplyButton_ : *buyButton_;
    }
    platform::Button& searchButton() const { return *searchButton_; }
    platform::Button& totalButton() const { return *totalButton_; }
    platform::Button& publishButton() const { return *publishButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  protected:
    // The two must depend on the same state: a parameter that changes the list but is missing from
    // the key would let one list's stored page be shown for another.
    platform::Dictionary pageParameters() const override;
    std::string cacheKey() const override;
    std::string detailTitle(const platform::Dictionary& post) const override;

  private:
    void buildTypeRow(platform::View& root);
    void buildSearchRow(platform::View& root);
    void buildBottomBar(platform::View& root);
    void showType(bool supply);
    // The one place that decides whether a word counts; the request and the cache key both ask it.
    std::string sentSearchWord() const;
    bool shouldReturn(platform::TextInput& input) override;

    // Sent as it stands in the request and used in the cache key.
    std::string typesupplyAndDemand_ = kSupplyType;
    // Unset and empty both mean no search when the request is made.
    std::optional<std::string> searchKey_;

    std::shared_ptr<platform::View> typeView_;
    std::shared_ptr<platform::Label> supplyView_;
    std::shared_ptr<platform::Label> buyView_;
    std::shared_ptr<platform::ImageView> imageview_;
    std::shared_ptr<platform::Button> supplyButton_;
    std::shared_ptr<platform::Button> buyButton_;
    std::shared_ptr<platform::View> searchBgView_;
    std::shared_ptr<platform::TextField> searchTextField_;
    std::shared_ptr<platform::Label> searchLabel_;
    std::shared_ptr<platform::Button> searchButton_;
    std::shared_ptr<platform::Button> totalButton_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Button> publishButton_;
    // Its callback captures this screen. Being declared last, it is destroyed before the views
    // that the callback uses.
    platform::NotificationObservations observations_;
};

}  // namespace vorn::supplydemand
