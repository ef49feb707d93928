/*
 * A search page that builds its views in code, reads one word and passes it to a subclass.
 * `loadView` creates the views, `viewDidLoad` then colours them, and a tap on the button runs
 * `searchButtonAction`. The accessors and `typedWord` dereference those views, so they may be used
 * only after `loadView` has run.
 */
#include "Classes/Screens/SearchWordScreen.h"

#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {
namespace {

// The page's own layout: a bar across the top holding the framed field and the button's label.
constexpr double kBarHeight = 50;
constexpr double kMargin = 10;
constexpr double kFieldHeight = 30;
constexpr double kButtonWidth = 60;

}  // namespace

void SearchWordScreen::loadView() {
    VornBaseViewController::loadView();
    const double width = view()->bounds().width();
    searchView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kBarHeight});
    const double top = (kBarHeight - kFieldHeight) / 2;
    // Three margins are taken off: left of the field, between field and button, and right of the
    // button. At a width of 320 the field is 320 - 30 - 60 = 230 wide, from 10 to 240, and the
    // button runs from 250 to 310.
    const double fieldWidth = width - 3 * kMargin - kButtonWidth;
    searchBgView_ = std::make_shared<platform::View>(platform::Rect{kMargin, top, fieldWidth, kFieldHeight});
    // Placed inside the frame with 4 points free on either side, so a 230-point frame holds a
    // 222-point field.
    contentTextField_ =
        std::make_shared<platform::TextField>(platform::Rect{4, 0, fieldWidth - 8, kFieldHeight});
    contentTextField_->setPlaceholder("请输入关键字");
    contentTextField_->setTag(kWordFieldTag);
    searchBgView_->addSubview(contentTextField_);
    // Label and button share this rectangle: the label shows the text, while the button, added
    // after it, lies on top and takes the touches.
    const platform::Rect button{width - kMargin - kButtonWidth, top, kButtonWidth, kFieldHeight};
    searchLabel_ = std::make_shared<platform::Label>(button);
    searchLabel_->setText("搜索");
    searchLabel_->setTextAlignment(platform::TextAlignment::Center);
    searchButton_ = std::make_shared<platform::Button>(button);
    searchButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { searchButtonAction(); });
    searchView_->addSubview(searchBgView_);
    searchView_->addSubview(searchLabel_);
    searchView_->addSubview(searchButton_);
    view()->addSubview(searchView_);
}

void SearchWordScreen::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void SearchWordScreen::initView() {
    searchView_->setBackgroundColor(colorOfText(Text("#e1e1e1")));
    searchView_->setBorderColor(platform::Color::white());
    searchBgView_->setCornerRadius(3);
    searchBgView_->setBorderColor(colorOfText(Text("#b2b2b2")));
    searchBgView_->setBorderWidth(0.5);
    searchLabel_->setBackgroundColor(colorOfText(Text("#f2f2f2")));
    searchLabel_->setCornerRadius(3);
}

std::optional<std::string> SearchWordScreen::typedWord() const {
    const std::string& typed = contentTextField_->text();
    // Blanks only decide whether there is a word: "  " gives none, but " tea " is returned with
    // its blanks.
    if (platform::isBlank(typed)) {
        return std::nullopt;
    }
    return typed;
}

// The word goes before the pop, also when no list is on the stack to go back to (the page then stays).
void SearchWordScreen::searchButtonAction() {
    handOver(typedWord());
    popBackTo(*this, listClassName());
}

}  // namespace vorn::screens
