/*
 * Draws a wheel of prizes and turns it to a segment chosen elsewhere. The labels lie on the face,
 * so rotating the face carries them along while the button stays still. A press goes to the
 * delegate, which is expected to hand a draw record back through startRotation; that finds the
 * segment, picks a random spot in it and animates the face. When the turn finishes, the stored
 * segment index goes to the delegate.
 */
#include "Classes/Modules/Lottery/CustomCircleView.h"

#include <cmath>
#include <numbers>
#include <random>

#include "Classes/Screens/CategoryBarLook.h"
#include "Platform/UI/Animation.h"

namespace vorn {
namespace {

constexpr double kButtonShare = 1 / 1.8;  // the start button's size against the wheel's
constexpr double kLabelWidth = 60;
constexpr double kLabelHeight = 30;
constexpr double kLabelInset = 30;  // from the rim to the middle of a segment's label
constexpr const char* kStartText = "开始抽奖";
constexpr const char* kStartTextColour = "#986200";
// Whole turns add spin without changing where the wheel stops.
constexpr int kFullTurns = 10;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

int uniformRandomPart() {
    // Static, so the generator is seeded once and later calls continue its sequence; the
    // remainder, 0 to 99, plus 1 gives 1 to 100.
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<int>(generator() % 100) + 1;
}

}  // namespace

// Members are initialised in the order the header declares them, so the count is taken before
// `prizes` is moved into valueList_. Six prizes give 60 degrees each; an empty list, or a value
// that is not an array, gives 0 and avoids dividing by zero.
CustomCircleView::CustomCircleView(const platform::Rect& frame, platform::Dictionary prizes,
                                   platform::ImagePtr bgImage, platform::ImagePtr respondImage)
    : View(frame),
      fNumberOfSegments_(prizes.is_array() ? static_cast<int>(prizes.size()) : 0),
      perSectionDegrees_(
          fNumberOfSegments_ > 0 ? static_cast<float>(360.0F / static_cast<float>(fNumberOfSegments_)) : 0),
      radius_(frame.height() / 2),
      centerPoint_{frame.width() / 2, frame.height() / 2},
      valueList_(prizes.is_array() ? std::move(prizes) : platform::Dictionary::array()),
      bgImage_(std::move(bgImage)),
      respondImage_(std::move(respondImage)),
      randomPart_(uniformRandomPart) {
    createView();
}

void CustomCircleView::createView() {
    const double width = frame().width();
    const double height = frame().height();
    setBackgroundColor(platform::Color::clear());
    backGroundImageView_ = std::make_shared<platform::ImageView>(platform::Rect{0, 0, width, height});
    backGroundImageView_->setImage(bgImage_);
    addSubview(backGroundImageView_);

    // On a wheel 280 wide the button is about 155.6 wide and starts at 62.2, which centres it.
    actionButton_ = std::make_shared<platform::Button>(
        platform::Rect{width * (1 - kButtonShare) / 2, height * (1 - kButtonShare) / 2, width * kButtonShare,
                       height * kButtonShare});
    actionButton_->setBackgroundImage(respondImage_, platform::ControlState::Normal);
    actionButton_->setBackgroundImage(respondImage_, platform::ControlState::Highlighted);
    actionButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { actionButtonClick(); });
    addSubview(actionButton_);

    auto startLabel =
        std::make_shared<platform::Label>(platform::Rect{(width - 44) / 2, (height - 50) / 2, 44, 50});
    // The label lies over the button, so it must let taps through or the button's middle would not
    // respond.
    startLabel->setUserInteractionEnabled(false);
    startLabel->setText(kStartText);
    startLabel->setFont(platform::Font::systemFont(20));
    startLabel->setTextColor(screens::colorOfText(Text(kStartTextColour)));
    startLabel->setNumberOfLines(2);
    addSubview(startLabel);

    for (int index = 0; index < fNumberOfSegments_; ++index) {
        addSegmentLabel(index);
    }
}

// Segment i spans i × s to (i + 1) × s degrees clockwise from the top; its label sits in its middle,
// turned with it, on the face so that it turns with the face.
void CustomCircleView::addSegmentLabel(int index) {
    // With four prizes on a 280 wheel, segment 0 has its middle at 45 degrees and its label 110
    // from the centre, at about (217.8, 62.2). The cosine is subtracted because y grows downward.
    const double angle = radians(index * perSectionDegrees_ + perSectionDegrees_ / 2);
    const double distance = radius_ - kLabelInset;
    auto label = std::make_shared<platform::Label>(platform::Rect{0, 0, kLabelWidth, kLabelHeight});
    label->setCenter(
        {centerPoint_.x + distance * std::sin(angle), centerPoint_.y - distance * std::cos(angle)});
    label->setFont(platform::Font::systemFont(15));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setText(
        platform::stringForKey(platform::valueAtIndex(valueList_, static_cast<std::size_t>(index)), "name"));
    label->setTextColor(index % 2 == 0 ? platform::Color::white()
                                       : platform::Color::rgba(198 / 255.0, 117 / 255.0, 0));
    label->setTransform(platform::Transform::rotation(angle));
    backGroundImageView_->addSubview(label);
    segmentLabels_.push_back(std::move(label));
}

void CustomCircleView::actionButtonClick() {
    // Undoes the last turn, so the next one starts from the upright face.
    backGroundImageView_->setTransform(platform::Transform::identity());
    if (delegate_ != nullptr) {
        delegate_->customCircleViewStartRotation();
    }
}

double CustomCircleView::targetAngle(int r, int choseArea, double perSectionDegrees) {
    // For r 50, segment 2 and 60 degrees a segment, the spot lies 150 degrees into the face, so
    // the face turns 3600 - 150 = 3450 degrees to bring it under the pointer.
    const double angle =
        ((r / 100.0) * perSectionDegrees + choseArea * perSectionDegrees) * (-std::numbers::pi / 180) +
        2 * kFullTurns * std::numbers::pi;
    return static_cast<float>(angle);
}

double CustomCircleView::pointerDegrees(double radians) {
    // Reverses targetAngle: 3450 degrees leaves -210, as fmod keeps the sign, and adding 360 gives
    // 150 back.
    const double degrees = std::fmod(-radians * 180 / std::numbers::pi, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

bool CustomCircleView::startRotation(const platform::Dictionary& drawRecord) {
    const std::string drawnId = platform::stringForKey(drawRecord, "id");
    int found = -1;
    for (int index = 0; index < fNumberOfSegments_; ++index) {
        if (platform::stringForKey(platform::valueAtIndex(valueList_, static_cast<std::size_t>(index)),
                                   "id") == drawnId) {
            found = index;
            break;
        }
    }
    if (found < 0) {
        return false;
    }
    choseArea_ = found;
    // The button stays off until the turn finishes, so a tap cannot ask for another draw
    // meanwhile.
    actionButton_->setEnabled(false);
    const double angle = targetAngle(randomPart_(), choseArea_, perSectionDegrees_);
    // The completion runs seconds later and holds a plain `this`; the page may have dropped the
    // wheel by then, so the weak pointer is checked first.
    const std::weak_ptr<View> weakSelf = weak_from_this();
    platform::Animation::animate(
        platform::Duration(kTurnSeconds),
        [this, angle] { backGroundImageView_->setTransform(platform::Transform::rotation(angle)); },
        [this, weakSelf](bool finished) {
            if (weakSelf.lock()) {
                animationDidStop(finished);
            }
        });
    return true;
}

// An interrupted turn leaves the button disabled, as the wheel never reached a prize.
void CustomCircleView::animationDidStop(bool finished) {
    if (!finished) {
        return;
    }
    actionButton_->setEnabled(true);
    if (delegate_ != nullptr) {
        delegate_->customCircleViewFinishRotation(choseArea_);
    }
}

}  // namespace vorn
