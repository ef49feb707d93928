// The prize wheel: a round face cut into equal segments, one per prize, each labelled with the prize's
// name, and a start button in the middle. The start button asks the owner to draw; given the draw
// record, the face turns for four seconds and stops with the drawn prize's segment under the pointer at
// the top, then reports the segment. The wheel knows nothing of requests or limits.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn {

class CustomCircleViewDelegate {
  public:
    virtual ~CustomCircleViewDelegate() = default;
    // The start button was pressed.
    virtual void customCircleViewStartRotation() = 0;
    // The wheel stopped on this segment.
    virtual void customCircleViewFinishRotation(int index) = 0;
};

class CustomCircleView : public platform::View {
  public:
    static constexpr double kTurnSeconds = 4.0;

    // `prizes` is the activity's prize list, in segment order.
    CustomCircleView(const platform::Rect& frame, platform::Dictionary prizes, platform::ImagePtr bgImage,
                     platform::ImagePtr respondImage);

    // Not owned: the owner clears it before it goes.
    void setDelegate(CustomCircleViewDelegate* delegate) { delegate_ = delegate; }

    // Turns to the segment of the first prize whose `id` equals the record's (compared as text). A record
    // that matches no prize turns nothing and answers false, so no prize is announced that was not drawn.
    bool startRotation(const platform::Dictionary& drawRecord);

    // The face's final turn, in radians, for a random part `r` (1 to 100) of segment `choseArea` of
    // `perSectionDegrees`: ten full turns less the segment's start and that part of it.
    static double targetAngle(int r, int choseArea, double perSectionDegrees);
    // Where the pointer at the top stands on the face turned by `radians`: degrees clockwise from the
    // face's top, 0 to 360.
    static double pointerDegrees(double radians);

    // Draws the random part of the turn (1 to 100); a test gives its own.
    void setRandomPart(std::function<int()> randomPart) { randomPart_ = std::move(randomPart); }

    int fNumberOfSegments() const { return fNumberOfSegments_; }
    double perSectionDegrees() const { return perSectionDegrees_; }
    int choseArea() const { return choseArea_; }
    const platform::Dictionary& valueList() const { return valueList_; }
    platform::ImageView& backGroundImageView() { return *backGroundImageView_; }
    platform::Button& actionButton() { return *actionButton_; }
    const std::vector<std::shared_ptr<platform::Label>>& segmentLabels() const { return segmentLabels_; }

  private:
    void createView();
    void addSegmentLabel(int index);
    void actionButtonClick();
    void animationDidStop(bool finished);

    int fNumberOfSegments_;
    double perSectionDegrees_;
    double radius_;
    platform::Point centerPoint_;
    platform::Dictionary valueList_;
    platform::ImagePtr bgImage_;
    platform::ImagePtr respondImage_;
    std::shared_ptr<platform::ImageView> backGroundImageView_;
    std::shared_ptr<platform::Button> actionButton_;
    std::vector<std::shared_ptr<platform::Label>> segmentLabels_;
    int choseArea_ = 0;
    CustomCircleViewDelegate* delegate_ = nullptr;
    std::function<int()> randomPart_;
};

}  // namespace vorn
