/*
 * Builds the search page in code and carries the typed keyword to a result page. loadView creates
 * the views, then initView colours them and sets the start type, so it relies on all of them
 * existing. A tap on a type button changes searchType_ and repaints the three faces; the search
 * button reads that type to pick the result screen, gives it the keyword and pushes it.
 */
#include "Classes/Modules/Home/Home_PageLayout14SearchViewController.h"

#include "Classes/Modules/Home/HomeScreens.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {
namespace {

// The page's own layout: a search area at the top, the strip of type buttons under it.
constexpr double kMargin = 10;
// The 30-point field is centred in the 50-point area, which leaves 10 points above and below it.
constexpr double kSearchAreaHeight = 50;
constexpr double kFieldHeight = 30;
constexpr double kSearchButtonWidth = 60;
constexpr double kTypeStripHeight = 36;
// The position in this list is the search type: products, shops, information, in the order of
// SearchType. Reordering the captions alone would make a button open the results of another type.
constexpr std::array<const char*, 3> kTypeCaptions = {"商品", "商家", "资讯"};

platform::Color colour(const char* text) {
    return screens::colorOfText(Text(text));
}

void showFace(platform::Label& face, bool chosen) {
    face.setBackgroundColor(colour(chosen ? "#727272" : "#f2f2f2"));
    face.setTextColor(chosen ? platform::Color::white() : platform::Color::black());
}

}  // namespace

Home_PageLayout14SearchViewController::Home_PageLayout14SearchViewController() {
    setTitle("搜索");
}

void Home_PageLayout14SearchViewController::loadView() {
    VornBaseViewController::loadView();
    platform::View& root = *view();
    buildSearchArea(root);
    buildTypeStrip(root);
}

void Home_PageLayout14SearchViewController::buildSearchArea(platform::View& root) {
    const double width = root.bounds().size.width;
    searchBgView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kSearchAreaHeight});
    const double fieldTop = (kSearchAreaHeight - kFieldHeight) / 2;
    // Three margins are taken off: left of the field, between field and button, and right of the
    // button. On a page 320 wide the field is 230 wide and runs from 10 to 240, and the button
    // from 250 to 310.
    const double fieldWidth = width - 3 * kMargin - kSearchButtonWidth;
    searchView_ =
        std::make_shared<platform::View>(platform::Rect{kMargin, fieldTop, fieldWidth, kFieldHeight});
    // Placed relative to searchView_, with 4 points free on either side, so the text does not
    // touch the rounded border.
    keywordTextField_ =
        std::make_shared<platform::TextField>(platform::Rect{4, 0, fieldWidth - 8, kFieldHeight});
    keywordTextField_->setPlaceholder("请输入关键字");
    keywordTextField_->setTag(kKeywordFieldTag);
    searchView_->addSubview(keywordTextField_);

    const platform::Rect buttonFrame{width - kMargin - kSearchButtonWidth, fieldTop, kSearchButtonWidth,
                                     kFieldHeight};
    searchLabel_ = std::make_shared<platform::Label>(buttonFrame);
    searchLabel_->setText("查找");
    searchLabel_->setTextAlignment(platform::TextAlignment::Center);
    // The label draws the caption, and the button, with the same frame and no title, takes the
    // tap. It is added after the label and so lies on top of it.
    searchButton_ = std::make_shared<platform::Button>(buttonFrame);
    searchButton_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
        searchButtonAction(static_cast<platform::Button&>(sender));
    });
    searchBgView_->addSubview(searchView_);
    searchBgView_->addSubview(searchLabel_);
    searchBgView_->addSubview(searchButton_);
    root.addSubview(searchBgView_);
}

void Home_PageLayout14SearchViewController::buildTypeStrip(platform::View& root) {
    const double width = root.bounds().size.width - 2 * kMargin;
    typeView_ = std::make_shared<platform::View>(
        platform::Rect{kMargin, kSearchAreaHeight + kMargin, width, kTypeStripHeight});
    // The faces share the strip evenly: a page 320 wide gives a strip of 300 and three faces of
    // 100.
    const double faceWidth = width / static_cast<double>(labelArray_.size());
    for (std::size_t i = 0; i < labelArray_.size(); ++i) {
        const platform::Rect frame{faceWidth * static_cast<double>(i), 0, faceWidth, kTypeStripHeight};
        labelArray_[i] = std::make_shared<platform::Label>(frame);
        labelArray_[i]->setText(kTypeCaptions[i]);
        labelArray_[i]->setTextAlignment(platform::TextAlignment::Center);
        typeButtons_[i] = std::make_shared<platform::Button>(frame);
        // The tag carries the type to typeButton, which takes the base off again: 100, 101 and 102
        // become 0, 1 and 2.
        typeButtons_[i]->setTag(kTypeButtonTagBase + static_cast<int>(i));
        typeButtons_[i]->addTarget(
            this, platform::ControlEvent::TouchUpInside,
            [this](platform::Control& sender) { typeButton(static_cast<platform::Button&>(sender)); });
        typeView_->addSubview(labelArray_[i]);
        typeView_->addSubview(typeButtons_[i]);
    }
    root.addSubview(typeView_);
}

void Home_PageLayout14SearchViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

// The keyword field takes the keyboard as the page comes into view, so typing goes straight to it.
void Home_PageLayout14SearchViewController::viewDidAppear(bool animated) {
    VornBaseViewController::viewDidAppear(animated);
    keywordTextField_->becomeFirstResponder();
}

void Home_PageLayout14SearchViewController::initView() {
    // The type goes back to products here, so a second call would discard the user's choice. It
    // must be set before showChosenType, which reads it.
    searchType_ = kProducts;
    searchBgView_->setBackgroundColor(colour("#e1e1e1"));
    searchView_->setCornerRadius(3);
    searchView_->setBorderWidth(0.5);
    searchView_->setBorderColor(colour("#b2b2b2"));
    searchLabel_->setBackgroundColor(colour("#f2f2f2"));
    searchLabel_->setCornerRadius(3);
    typeView_->setBorderWidth(1);
    typeView_->setBorderColor(colour("#B2B2B2"));
    showChosenType();
}

void Home_PageLayout14SearchViewController::typeButton(platform::Button& sender) {
    const int type = sender.tag() - kTypeButtonTagBase;
    // Any tag outside 100 to 102 is ignored, so searchType_ remains a valid index into the faces.
    if (type < 0 || type >= static_cast<int>(labelArray_.size())) {
        return;
    }
    searchType_ = type;
    showChosenType();
}

void Home_PageLayout14SearchViewController::showChosenType() {
    // Every face is repainted, not just the tapped one, so the face chosen before loses its dark
    // look.
    for (std::size_t i = 0; i < labelArray_.size(); ++i) {
        showFace(*labelArray_[i], static_cast<int>(i) == searchType_);
    }
}

void Home_PageLayout14SearchViewController::searchButtonAction(platform::Button& /*sender*/) {
    const std::string keyword = keywordTextField_->text();
    // The check only decides whether to go on; the keyword is passed on exactly as typed, with any
    // spaces around it.
    if (platform::isBlank(keyword)) {
        const std::string confirm =
            MultiLanguageManager::shareMultiLanguageManager().getStringByKey("CONFIRM_STRING");
        std::make_shared<platform::AlertView>("", "请输入你喜欢的内容", nullptr, confirm)->show();
        return;
    }
    auto results = screens::createScreenOrPlaceholder(searchResultScreenName(searchType_), "搜索");
    // The keyword has to be set before the push, because the result page sends its first request,
    // keyword included, as soon as its view has loaded. A screen that takes no keyword, such as a
    // placeholder, is still pushed.
    if (auto* receiver = dynamic_cast<KeyWordReceiver*>(results.get())) {
        receiver->setKeyWord(keyword);
    }
    // Without a navigation controller nothing opens, and the created screen is released when this
    // method ends.
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->pushViewController(std::move(results), true);
    }
}

}  // namespace vorn
