// The two tabbed HTML panels under both lottery games: the prize description (the tab tagged 100) and
// the draw rules. The frame around them grows to the panel shown, and the page's scroll view to the
// frame.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebView.h"

namespace vorn::lottery {

class InstructionPanels : public platform::WebViewDelegate {
  public:
    static constexpr int kPrizeTabTag = 100;
    static constexpr int kRulesTabTag = 101;
    static constexpr double kTabHeight = 40;

    // Builds the tabs and panels inside `frameView`, which lies in `page`; the unselected tab takes
    // `unselectedTabColour` (the selected one is white). The prize description starts selected.
    InstructionPanels(platform::View& frameView, platform::ScrollView& page,
                      platform::Color unselectedTabColour);
    ~InstructionPanels() override;
    InstructionPanels(const InstructionPanels&) = delete;
    InstructionPanels& operator=(const InstructionPanels&) = delete;

    // Loads each panel's HTML (no base address); a panel whose text is none stays as it is.
    void load(const std::optional<std::string>& prizeHtml, const std::optional<std::string>& rulesHtml);
    // Shows the panel of the tab with that tag.
    void bottomButtonAction(int tag);

    platform::Button& prizeButton() { return *prizeButton_; }
    platform::Button& rulesButton() { return *rulesButton_; }
    platform::WebView& prizeWebView() { return *prizeWebView_; }
    platform::WebView& rulesWebView() { return *rulesWebView_; }

    // A panel finished loading: it takes the height of its content and the frame follows.
    void didFinishLoad(platform::WebView& webView) override;
    bool shouldStartLoad(platform::WebView& webView, std::string_view url,
                         platform::WebNavigationType type) override;

  private:
    platform::WebView& shownWebView() { return prizeWebView_->isHidden() ? *rulesWebView_ : *prizeWebView_; }
    void fitFrameToShownPanel();

    platform::View& frameView_;
    platform::ScrollView& page_;
    platform::Color unselectedTabColour_;
    std::shared_ptr<platform::Button> prizeButton_;
    std::shared_ptr<platform::Button> rulesButton_;
    std::shared_ptr<platform::WebView> prizeWebView_;
    std::shared_ptr<platform::WebView> rulesWebView_;
};

}  // namespace vorn::lottery
