// The search page of every home layout: a keyword field, three type buttons (products, shops,
// information) and a search button that opens the result page of the chosen type with the keyword.
// The chosen type and the typed text stay while the page lives, so coming back from a result keeps both.
#pragma once

#include <array>
#include <memory>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextInput.h"

namespace vorn {

class Home_PageLayout14SearchViewController : public VornBaseViewController {
  public:
    enum SearchType { kProducts = 0, kShops = 1, kInformation = 2 };
    static constexpr int kTypeButtonTagBase = 100;
    static constexpr int kKeywordFieldTag = 200;

    Home_PageLayout14SearchViewController();

    // Sets the start type and the colours and borders of the page; run once when the view has loaded.
    void initView();
    // A type button was tapped: its tag less the base chooses the type.
    void typeButton(platform::Button& sender);
    // Opens the result page of the chosen type with the keyword as typed; a blank keyword only alerts.
    void searchButtonAction(platform::Button& sender);

    int searchType() const { return searchType_; }

    // --- Outlets ---------------------------------------------------------------------------------------
    const std::shared_ptr<platform::TextField>& keywordTextField() const { return keywordTextField_; }
    const std::shared_ptr<platform::View>& searchBgView() const { return searchBgView_; }
    const std::shared_ptr<platform::View>& searchView() const { return searchView_; }
    const std::shared_ptr<platform::Label>& searchLabel() const { return searchLabel_; }
    const std::shared_ptr<platform::View>& typeView() const { return typeView_; }
    // The faces of the type buttons: products, shops, information.
    const std::array<std::shared_ptr<platform::Label>, 3>& labelArray() const { return labelArray_; }
    const std::array<std::shared_ptr<platform::Button>, 3>& typeButtons() const { return typeButtons_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return searchButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

  private:
    void buildSearchArea(platform::View& root);
    void buildTypeStrip(platform::View& root);
    void showChosenType();

    int searchType_ = kProducts;
    std::shared_ptr<platform::TextField> keywordTextField_;
    std::shared_ptr<platform::View> searchBgView_;
    std::shared_ptr<platform::View> searchView_;
    std::shared_ptr<platform::Label> searchLabel_;
    std::shared_ptr<platform::Button> searchButton_;
    std::shared_ptr<platform::View> typeView_;
    std::array<std::shared_ptr<platform::Label>, 3> labelArray_;
    std::array<std::shared_ptr<platform::Button>, 3> typeButtons_;
};

}  // namespace vorn
