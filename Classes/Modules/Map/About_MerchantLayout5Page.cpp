// The views of the about-merchant page: what its interface file holds, the text rows filled from a
// reply, the description and the page layout that stacks them.
#include <algorithm>

#include "Classes/Modules/Map/About_MerchantLayout5ViewController.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"

namespace vorn {
namespace {

using platform::Duration;

// The interface file's measures.
constexpr double kPageWidth = 320;
constexpr double kRowLeft = 10;
constexpr double kRowWidth = 300;
constexpr double kNameHeight = 24;
constexpr double kLineHeight = 1;
constexpr double kButtonHeight = 44;
constexpr double kButtonWidth = 200;
// Floor for the height of the scroll content; resetView applies it again whenever the rows or the
// description change height.
constexpr double kMinContentHeight = 460;
constexpr double kHeaderHeight = 60;
constexpr Duration kFade{0.3};
constexpr Duration kDescriptionDelay{0.5};
const platform::Color kDarkGrey = platform::Color::white(1.0 / 3);
const platform::Color kLineColour = platform::Color::white(0.8);

// Each text row: the reply key, the row's number and the language text before the value (none: the
// value alone).
struct Row {
    const char* key;
    // Counts from 1, so the label is labels_[number - 1]: "phone" with number 5 fills labels_[4].
    std::size_t number;
    const char* caption;
};
constexpr Row kRows[] = {{"name", 1, nullptr},
                         {"address", 2, "ADDRESS_STRING"},
                         {"postCode", 3, "POSTCODE_STRING"},
                         {"email", 4, "EMAIL_STRING"},
                         {"phone", 5, "COMPANY_TELEPHONE_STRING"},
                         {"fax", 6, "FAX_STRING"}};

// The line is made at y 0; resetView gives it its place.
std::shared_ptr<platform::View> makeLine() {
    auto line = std::make_shared<platform::View>(platform::Rect{kRowLeft, 0, kRowWidth, kLineHeight});
    line->setBackgroundColor(kLineColour);
    return line;
}

void placeAt(platform::View& view, double y) {
    const platform::Rect frame = view.frame();
    view.setFrame({frame.x(), y, frame.width(), frame.height()});
}

void setHeight(platform::View& view, double height) {
    const platform::Rect frame = view.frame();
    view.setFrame({frame.x(), frame.y(), frame.width(), height});
}

}  // namespace

// The base class runs first, because buildPage adds the scroll view to view().
void About_MerchantLayout5ViewController::loadView() {
    VornBaseViewController::loadView();
    buildPage();
}

// Creates the view tree without any reply data. The heights of 0 are filled in later: initView
// sets the scroll view's, and resetView computes those of the information views from the rows that
// are shown.
void About_MerchantLayout5ViewController::buildPage() {
    containerScrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, kPageWidth, 0});
    locationMapContainerView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, kPageWidth, kMapHeight});
    locationMapView_ = std::make_shared<platform::MapView>(platform::Rect{0, 0, kPageWidth, kMapHeight});
    locationMapContainerView_->addSubview(locationMapView_);
    merchantInfomationContainerView_ =
        std::make_shared<platform::View>(platform::Rect{0, kMapHeight, kPageWidth, 0});
    merchantInfomationView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kPageWidth, 0});
    infoBgView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kPageWidth, 0});
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = std::make_shared<platform::Label>(
            platform::Rect{kRowLeft, 0, kRowWidth, i == 0 ? kNameHeight : 17});
        labels_[i]->setFont(i == 0 ? platform::Font::boldSystemFont(17) : platform::Font::systemFont(14));
        labels_[i]->setHidden(true);  // a row shows once the reply names its value
    }
    // These two are the fixed starting points; resetView reads their frames and derives the places
    // of the other rows from them.
    placeAt(*labels_[0], 10);
    placeAt(*labels_[1], 5);
    lineLabel1_ = makeLine();
    lineLabel2_ = makeLine();
    contactButton_ =
        std::make_shared<platform::Button>(platform::Rect{kRowLeft, 0, kButtonWidth, kButtonHeight});
    contactButton_->setHidden(true);
    contactButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control& /*sender*/) { contactButtonAction(); });
    // The name, labels_[0], stays out of this group. It belongs above the first line, directly in
    // merchantInfomationView_, while the group moves as one block below it.
    for (std::size_t i = 1; i < labels_.size(); ++i) {
        infoBgView_->addSubview(labels_[i]);
    }
    infoBgView_->addSubview(contactButton_);
    infoBgView_->addSubview(lineLabel2_);
    merchantInfomationView_->addSubview(labels_[0]);
    merchantInfomationView_->addSubview(lineLabel1_);
    merchantInfomationView_->addSubview(infoBgView_);
    merchantInfomationContainerView_->addSubview(merchantInfomationView_);
    descriptionTextView_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, kPageWidth, 0});
    merchantInfomationContainerView_->addSubview(descriptionTextView_);
    containerScrollView_->addSubview(locationMapContainerView_);
    containerScrollView_->addSubview(merchantInfomationContainerView_);
    view()->addSubview(containerScrollView_);
}

// Needs the views of buildPage, and has to run before a reply is shown, because showReply and
// showStoredReply use the refresh header made here.
void About_MerchantLayout5ViewController::initView() {
    setHeight(*containerScrollView_, getViewFrameHeight() - getTopMargin() - getBottomMargin());
    locationMapView_->setScrollEnabled(false);
    locationMapView_->setAlpha(0);  // until a reply gave merchant fields
    // At y -60 the header lies just above the content and comes into sight when the page is pulled
    // down.
    refreshHeaderView_ =
        std::make_shared<VornRefreshHeaderView>(platform::Rect{0, -kHeaderHeight, kPageWidth, kHeaderHeight});
    refreshHeaderView_->setParentView(containerScrollView_);
    refreshHeaderView_->setDelegate(this);
    refreshHeaderView_->setHeaderTextColor(kDarkGrey);
    refreshHeaderView_->setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::Gray);
    containerScrollView_->setContentSize({kPageWidth, kMinContentHeight});
    merchantInfomationView_->setFrame({0, 0, kPageWidth, merchantInfomationView_->bounds().height()});
    descriptionTextView_->setBackgroundColor(platform::Color::clear());
    placeAt(*descriptionTextView_, merchantInfomationView_->frame().maxY());
    noDataView()->setTextColor(kDarkGrey);
    locationMapView_->setDelegate(this);
    // The bubble gets no superview here: takeSelectedView puts it beside the pin once the map has
    // made a pin view.
    bubbleAnnotationView_ = std::make_shared<VornBubbleAnnotationAccessoryView>();
    bubbleAnnotationView_->setFrame({0, 0, 160, 40});
    bubbleAnnotationView_->setTag(kBubbleTag);
    bubbleAnnotationView_->setHidden(true);
    bubbleAnnotationView_->setDelegate(this);
    resetView();
}

// Fills the labels from the parsed fields in whatever order they come; the row's number picks the
// label. Text heights change here, so resetView has to follow to stack the rows again.
void About_MerchantLayout5ViewController::initMerchantInfoView(const platform::Dictionary& fields) {
    for (const auto& [key, value] : fields.items()) {
        if (key == "detailDescription") {
            loadDescription(platform::stringValue(value));
            continue;
        }
        const auto row = std::ranges::find_if(kRows, [&key](const Row& r) { return key == r.key; });
        if (row == std::end(kRows)) {
            continue;  // "website" and the coordinates are not shown
        }
        platform::Label& label = *labels_[row->number - 1];
        const std::string text = platform::stringValue(value);
        label.setText(row->caption ? platform::format("%@: %@", languageText(row->caption), text) : text);
        label.setNumberOfLines(0);
        // Measured after the text is set, at the label's own width of 300, so a long address wraps
        // and the rows below move down by its real height.
        setHeight(label, label.font().sizeOf(label.text(), label.bounds().width()).height);
        label.setHidden(false);
        // The call button depends on this one key; contactButtonAction later reads the same field.
        if (key == "phone") {
            contactButton_->setHidden(false);
            setHeight(*contactButton_, kButtonHeight);
            contactButton_->setImage(screens::skinImage("about-btn-tel-01.png"));
        }
    }
    merchantInfomationView_->setAlpha(0);
    platform::Animation::animate(kFade, [this] { merchantInfomationView_->setAlpha(1); });
    resetView();
}

// Puts a fresh web view in place of the old one for each description and loads the text half a
// second later. The new view starts 1 point high and transparent; didFinishLoad gives it its
// height and fades it in.
void About_MerchantLayout5ViewController::loadDescription(const std::string& html) {
    // The old view loses its delegate first, so that a load it still finishes cannot change the
    // layout of this page.
    descriptionTextView_->setDelegate(nullptr);
    descriptionTextView_->removeFromSuperview();
    descriptionTextView_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, kPageWidth, 1});
    descriptionTextView_->setAlpha(0);
    descriptionTextView_->setBackgroundColor(platform::Color::clear());
    descriptionTextView_->setDelegate(this);
    merchantInfomationContainerView_->addSubview(descriptionTextView_);
    // Registered under this object, so the destructor's cancelPerforms(this) also drops a load
    // still waiting. The text is captured by copy because the caller's string may be gone by then.
    platform::RunLoop::main().performAfter(this, "loadDescription", kDescriptionDelay,
                                           [this, html] { descriptionTextView_->loadHTMLString(html, ""); });
}

void About_MerchantLayout5ViewController::didFinishLoad(platform::WebView& webView) {
    platform::Animation::animate(kFade, [this] { descriptionTextView_->setAlpha(1); });
    // The web view stops scrolling by itself and takes the full height of its content, so the
    // whole page scrolls as one in containerScrollView_.
    webView.scrollView().setScrollEnabled(false);
    webView.setFrame(
        {webView.frame().x(), webView.frame().y(), kPageWidth, webView.scrollView().contentSize().height});
    // The new height moves the end of the page, so the container and the scroll content have to be
    // measured again.
    resetView();
}

// Stacks the page from top to bottom, working from the current frames and hidden flags, so it can
// be repeated after each change of text or description height. Later steps read frames that
// earlier ones set, so their order counts.
void About_MerchantLayout5ViewController::resetView() {
    const auto shown = [](const std::shared_ptr<platform::View>& view) {
        return !view->isHidden();
    };
    platform::Label& name = *labels_[0];
    // The name stands at 10 and, 24 high, ends at 34; the line then lies at 49 and the group of
    // rows starts at 55.
    placeAt(*lineLabel1_, name.frame().maxY() + 15);
    placeAt(*infoBgView_, lineLabel1_->frame().maxY() + 5);

    const auto& address = labels_[1];
    const auto& postCode = labels_[2];
    // With an address 17 high at y 5 the post code goes to 5 + 17 + 5 = 27; without an address it
    // takes the address's own y of 5.
    placeAt(*postCode, address->frame().y() + (shown(address) ? address->frame().height() + 5 : 0));
    double position = shown(address) ? address->frame().maxY() + 5 : 0;
    if (shown(postCode)) {
        position = postCode->frame().maxY() + 5;
    }
    // position is where the next shown row starts. A hidden row is put there too but does not move
    // it on, so the row after it closes the gap.
    for (std::size_t i = 3; i < labels_.size(); ++i) {
        placeAt(*labels_[i], position);
        if (shown(labels_[i])) {
            position = labels_[i]->frame().maxY() + 5;
        }
    }
    // The button's lower edge, not its top, is set to position, so it lies over the last rows
    // instead of below them. With five rows of 17 points position is 115 and the button spans 71
    // to 115, starting level with the phone row.
    placeAt(*contactButton_, position - contactButton_->frame().height());
    if (shown(contactButton_)) {
        position = contactButton_->frame().maxY() + 2;
    }
    // The name does not count, since the second line closes the group below it. Without a row in
    // the group the line is hidden and takes no room.
    const bool anyRow = std::any_of(labels_.begin() + 1, labels_.end(), shown);
    placeAt(*lineLabel2_, position + 5);
    if (anyRow) {
        position = lineLabel2_->frame().maxY() + 5;
    }
    // In the five-row example the button moves position to 117, the line lies from 122 to 123 and
    // the group becomes 128 high.
    setHeight(*infoBgView_, position);
    setHeight(*merchantInfomationView_, position + (shown(labels_[0]) ? lineLabel1_->frame().maxY() : 0));
    lineLabel1_->setHidden(!shown(labels_[0]));
    lineLabel2_->setHidden(!anyRow);

    // From here each step rests on the one before: the description starts where the information
    // view ends, the container ends with the description, and the scroll content is the container
    // plus the map.
    placeAt(*descriptionTextView_, merchantInfomationView_->frame().maxY());
    merchantInfomationContainerView_->setFrame(
        {0, kMapHeight, kPageWidth, descriptionTextView_->frame().maxY()});
    containerScrollView_->setContentSize(
        {kPageWidth,
         std::max(merchantInfomationContainerView_->frame().height() + kMapHeight, kMinContentHeight)});
}

}  // namespace vorn
