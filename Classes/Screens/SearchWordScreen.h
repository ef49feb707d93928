// The base of the small search pages that hand a word back to the list that opened them (the merchant
// search and the product search): one field in a grey bar and a search button. The page asks nothing
// itself: it tells its list the word, or none when the field holds only blanks, and goes back to it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextInput.h"

namespace vorn::screens {

class SearchWordScreen : public VornBaseViewController {
  public:
    static constexpr int kWordFieldTag = 701;

    // The field's text as typed (blanks kept); none when nothing but blanks is left of it.
    std::optional<std::string> typedWord() const;
    // Hands the word over and goes back to the list (see `handOver`).
    void searchButtonAction();

    platform::TextField& contentTextField() const { return *contentTextField_; }
    platform::View& searchView() const { return *searchView_; }
    platform::View& searchBgView() const { return *searchBgView_; }
    platform::Label& searchLabel() const { return *searchLabel_; }
    platform::Button& searchButton() const { return *searchButton_; }

    void loadView() override;
    void viewDidLoad() override;

  protected:
    // Tells the list the word (none for a blank field); the page then pops back to `listClassName()`.
    virtual void handOver(const std::optional<std::string>& word) = 0;
    virtual const char* listClassName() const = 0;

  private:
    void initView();

    std::shared_ptr<platform::View> searchView_;
    std::shared_ptr<platform::View> searchBgView_;
    std::shared_ptr<platform::Label> searchLabel_;
    std::shared_ptr<platform::TextField> contentTextField_;
    std::shared_ptr<platform::Button> searchButton_;
};

}  // namespace vorn::screens
