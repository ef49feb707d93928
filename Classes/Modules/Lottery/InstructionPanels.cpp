/*
 * Switches between two HTML panels under a pair of tabs and keeps the surrounding layout in step
 * with the visible one. Tab taps and finished loads both end in fitFrameToShownPanel, which
 * resizes the frame and then the page's scrollable area. Which panel is visible is read from the
 * web views' hidden flags, not from a separate field.
 */
#include "Classes/Modules/Lottery/InstructionPanels.h"

#include "Classes/Screens/DescriptionWebView.h"
#include "Classes/Screens/FrameEdits.h"

namespace vorn::lottery {
namespace {

constexpr const char* kPrizeTabTitle = "奖品说明";
constexpr const char* kRulesTabTitle = "活动规则";
constexpr double kBottomSpace = 10;

}  // namespace

InstructionPanels::InstructionPanels(platform::View& frameView, platform::ScrollView& page,
                                     platform::Color unselectedTabColour)
    : frameView_(frameView), page_(page), unselectedTabColour_(unselectedTabColour) {
    const double width = frameView.bounds().width();
    const auto makeTab = [this, width](int tag, const char* title, double x) {
        auto tab = std::make_shared<platform::Button>(platform::Rect{x, 0, width / 2, kTabHeight});
        tab->setTag(tag);
        tab->setTitle(title);
        tab->setTitleColor(platform::Color::black());
        tab->addTarget(this, platform::ControlEvent::TouchUpInside,
                       [this, tag](platform::Control&) { bottomButtonAction(tag); });
        frameView_.addSubview(tab);
        return tab;
    };
    prizeButton_ = makeTab(kPrizeTabTag, kPrizeTabTitle, 0);
    rulesButton_ = makeTab(kRulesTabTag, kRulesTabTitle, width / 2);
    const platform::Rect panel{0, kTabHeight, width, frameView.bounds().height() - kTabHeight};
    for (auto* webView : {&prizeWebView_, &rulesWebView_}) {
        *webView = std::make_shared<platform::WebView>(panel);
        (*webView)->setDelegate(this);
        frameView_.addSubview(*webView);
    }
    // shownWebView looks at the prize panel's hidden flag alone, so exactly one of the two must be
    // hidden from the start.
    rulesWebView_->setHidden(true);
    prizeButton_->setBackgroundColor(platform::Color::white());
    rulesButton_->setBackgroundColor(unselectedTabColour_);
}

InstructionPanels::~InstructionPanels() {
    // As subviews of the frame, the web views can outlive this object; a load ending later must
    // not call a destroyed delegate.
    prizeWebView_->setDelegate(nullptr);
    rulesWebView_->setDelegate(nullptr);
}

void InstructionPanels::load(const std::optional<std::string>& prizeHtml,
                             const std::optional<std::string>& rulesHtml) {
    // An empty text is still loaded and replaces what the panel held; only none skips it.
    if (prizeHtml) {
        prizeWebView_->loadHTMLString(*prizeHtml, "");
    }
    if (rulesHtml) {
        rulesWebView_->loadHTMLString(*rulesHtml, "");
    }
}

void InstructionPanels::bottomButtonAction(int tag) {
    // A tag other than the prize tab's selects the rules.
    const bool prize = tag == kPrizeTabTag;
    prizeButton_->setBackgroundColor(prize ? platform::Color::white() : unselectedTabColour_);
    rulesButton_->setBackgroundColor(prize ? unselectedTabColour_ : platform::Color::white());
    prizeWebView_->setHidden(!prize);
    rulesWebView_->setHidden(prize);
    // Must follow the hidden flags, which decide the panel measured.
    fitFrameToShownPanel();
}

void InstructionPanels::didFinishLoad(platform::WebView& webView) {
    // The panel takes its new height before the frame is fitted. If the hidden panel finishes, the
    // frame still fits the shown one, and the new height counts once its tab is chosen.
    screens::showLoadedDescription(webView);
    fitFrameToShownPanel();
}

bool InstructionPanels::shouldStartLoad(platform::WebView& /*webView*/, std::string_view url,
                                        platform::WebNavigationType /*type*/) {
    return screens::loadsInPlace(url);
}

// The frame keeps its origin and takes the shown panel's width and bottom; the page scrolls to the
// frame's bottom and a little more.
void InstructionPanels::fitFrameToShownPanel() {
    const platform::WebView& shown = shownWebView();
    const platform::Rect panel = shown.frame();
    const platform::Rect frame = frameView_.frame();
    // A panel at y 40 and 500 high ends at 540; with the frame at y 310 its bottom is 850, and the
    // page scrolls to 860.
    frameView_.setFrame({frame.x(), frame.y(), panel.width(), panel.maxY()});
    page_.setContentSize({page_.bounds().width(), frameView_.frame().maxY() + kBottomSpace});
}

}  // namespace vorn::lottery
