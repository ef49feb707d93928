/*
 * Lays out the shared parts of a callout bubble and routes button taps to the subclass.
 * layOutTexts fills, measures and frames the labels, then returns the content size without
 * touching the bubble's own frame. The subclass turns that size into a bubble size, calls resize,
 * and then layOutBackgrounds, which reads the new bounds. The touch button gets no frame here, so
 * the subclass has to give it one.
 */
#include "Classes/Modules/Map/MapBubbleView.h"

#include <algorithm>

#include "Platform/UI/Image.h"

namespace vorn {
namespace {

constexpr double kTextLeft = 10;
constexpr double kTextTop = 6;
constexpr double kTextGap = 5;
constexpr double kTextMargins = 30;
// Form 3: two single lines at fixed places.
constexpr double kOneLineHeight = 21;
// The name's box ends at 10 + 21 = 31, below the address's top at 26; the clear label backgrounds
// keep the overlap from covering text.
constexpr double kOneLineNameTop = 10;
constexpr double kOneLineAddressTop = 26;
constexpr double kOneLineContentHeight = 72;

constexpr const char* kLeftBackground = "mapapi.bundle/images/icon-paopao-left.png";
constexpr const char* kRightBackground = "mapapi.bundle/images/icon-paopao-right.png";

std::shared_ptr<platform::ImageView> makeBackground(const char* picture, platform::EdgeInsets caps, int tag) {
    auto view = std::make_shared<platform::ImageView>();
    // Without the picture the view stays empty but still gets its tag and its place in the layout.
    if (const platform::ImagePtr image = platform::Image::named(picture)) {
        view->setImage(image->resizable(caps));
    }
    view->setTag(tag);
    return view;
}

}  // namespace

std::shared_ptr<platform::Label> makeBubbleLabel() {
    auto label = std::make_shared<platform::Label>();
    label->setBackgroundColor(platform::Color::clear());
    label->setNumberOfLines(0);
    label->setTextColor(platform::Color::white());
    label->setFont(platform::Font::boldSystemFont(14));
    return label;
}

BubbleBackground::BubbleBackground()
    : left_(makeBackground(kLeftBackground, {13, 10, 0, 0}, kLeftTag)),
      right_(makeBackground(kRightBackground, {13, 15, 0, 0}, kRightTag)) {}

// Both go in at index 0, so the halves land beneath views added earlier as well as later ones.
void BubbleBackground::addTo(platform::View& bubble) const {
    bubble.insertSubview(right_, 0);
    bubble.insertSubview(left_, 0);
}

void BubbleBackground::layOut(platform::Size size) const {
    const double half = size.width / 2;
    left_->setFrame({0, 0, half, size.height});
    right_->setFrame({half, 0, half, size.height});
}

// The touch button is added after the labels so that it lies above them and receives the taps.
// Registering its action here does not call the pure virtual buttonTapped; that happens only on a
// tap, once the subclass is constructed.
MapBubbleView::MapBubbleView()
    : titleLabel_(makeBubbleLabel()),
      detailLabel_(makeBubbleLabel()),
      touchButton_(std::make_shared<platform::Button>()) {
    background_.addTo(*this);
    addSubview(titleLabel_);
    addSubview(detailLabel_);
    touchButton_->setBackgroundColor(platform::Color::clear());
    addButtonAction(*touchButton_);
    addSubview(touchButton_);
}

MapBubbleView::Content MapBubbleView::layOutTexts(int form, double widestText, double minTextHeight) {
    const std::string nameText = name();
    const std::string addressText = address();
    titleLabel_->setText(nameText);
    detailLabel_->setText(addressText);
    // One font measures both texts, which holds because both labels come from makeBubbleLabel; a
    // different font on the detail label would need its own measuring.
    const platform::Font& font = titleLabel_->font();
    const platform::Size nameSize = font.sizeOf(nameText, widestText);
    const platform::Size addressSize = font.sizeOf(addressText, widestText);
    // Form 3 limits the labels to one line, so a bubble laid out again in another form must lift
    // that limit first.
    titleLabel_->setNumberOfLines(0);
    detailLabel_->setNumberOfLines(0);
    const auto alone = [minTextHeight](platform::Size size) {
        return platform::Size{size.width, std::max(size.height, minTextHeight)};
    };
    switch (static_cast<BubbleForm>(form)) {
        case BubbleForm::kNameAndAddress:
            titleLabel_->setHidden(false);
            detailLabel_->setHidden(false);
            titleLabel_->setFrame({{kTextLeft, kTextTop}, nameSize});
            // The address's top counts from the bubble's top: a name 17 high puts it at 22. With
            // an address 34 high the content height is 17 + 34 + 30 = 81.
            detailLabel_->setFrame({{kTextLeft, nameSize.height + kTextGap}, addressSize});
            return {std::max(nameSize.width, addressSize.width),
                    nameSize.height + addressSize.height + kTextMargins};
        case BubbleForm::kName: {
            // With a minimum of 40, a name 17 high gets a label 40 high and a content height of
            // 70.
            const platform::Size size = alone(nameSize);
            titleLabel_->setHidden(false);
            detailLabel_->setHidden(true);
            titleLabel_->setFrame({{kTextLeft, kTextTop}, size});
            return {size.width, size.height + kTextMargins};
        }
        case BubbleForm::kAddress: {
            const platform::Size size = alone(addressSize);
            titleLabel_->setHidden(true);
            detailLabel_->setHidden(false);
            detailLabel_->setFrame({{kTextLeft, kTextTop}, size});
            return {size.width, size.height + kTextMargins};
        }
        case BubbleForm::kOneLineEach: {
            // The width is that of the unwrapped text, capped at the widest allowed; the height
            // stays fixed whatever the text.
            const double nameWidth = std::min(font.widthOf(nameText), widestText);
            const double addressWidth = std::min(font.widthOf(addressText), widestText);
            titleLabel_->setHidden(false);
            detailLabel_->setHidden(false);
            titleLabel_->setNumberOfLines(1);
            detailLabel_->setNumberOfLines(1);
            titleLabel_->setFrame({kTextLeft, kOneLineNameTop, nameWidth, kOneLineHeight});
            detailLabel_->setFrame({kTextLeft, kOneLineAddressTop, addressWidth, kOneLineHeight});
            return {std::max(nameWidth, addressWidth), kOneLineContentHeight};
        }
    }
    // A form outside 0 to 3 matches no case: the labels have their new texts but keep their old
    // frames and visibility, and the current height is handed back with no width.
    return {0, bounds().height()};
}

void MapBubbleView::layOutBackgrounds() {
    background_.layOut(bounds().size);
}

void MapBubbleView::resize(double width, double height) {
    const platform::Point origin = frame().origin;
    setFrame({origin.x, origin.y, width, height});
}

// The action captures a bare `this`, so a button must not fire after its bubble is gone. The cast
// is valid because the action is attached to a Button, which is then the sender.
void MapBubbleView::addButtonAction(platform::Button& button) {
    button.addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
        buttonTapped(static_cast<platform::Button&>(sender));
    });
}

}  // namespace vorn
