// The scratch card: a view that paints a cover over whatever lies beneath it (the result) and wipes the
// cover away along the finger's path. The cover is seen through a mask of one byte per pixel (0 covered,
// 255 wiped) that each stroke of the finger paints with a round-capped line. A rectangle in the card's
// middle, the activity area, is cut into 5 rows of 20 cells; once the finger has passed through more than
// a fifth of them the card counts as scratched and tells its delegate once. A locked card only reports
// that scratching is not allowed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Image.h"
#include "Platform/UI/SightCover.h"
#include "Platform/UI/TouchResponder.h"
#include "Platform/UI/View.h"

typedef struct _cairo cairo_t;

namespace vorn {

class STScratchViewDelegate {
  public:
    virtual ~STScratchViewDelegate() = default;
    // The card counts as scratched (once per reset).
    virtual void showScratchViewSuccess() {}
    // A touch began on the card; `canScratch` says whether it may wipe.
    virtual void touchScratchViewBegin(bool /*canScratch*/) {}
};

class STScratchView : public platform::View, public platform::TouchResponder, public platform::SightCover {
  public:
    static constexpr int kAreaRows = 5;
    static constexpr int kAreaColumns = 20;
    static constexpr int kCellCount = kAreaRows * kAreaColumns;
    // Scratched once fewer than this share of the cells is left untouched.
    static constexpr float kUntouchedShareToWin = 0.8F;

    explicit STScratchView(const platform::Rect& frame);
    ~STScratchView() override;

    std::string_view kind() const override { return "STScratchView"; }
    // The cover's words and how much of it is left, as a person would read them; nothing without a cover.
    std::string displayedText() const override;
    // The cover hides what lies beneath wherever no stroke has wiped it yet.
    bool hidesFromSight(const platform::Rect& area) const override;

    // Takes a picture of `view` (its look, at the screen's scale) and its words as the new cover, wholly
    // covering.
    void setHideView(const platform::View& view);
    // Ready for a new card: touches on, no stroke under way, no cells, not scratched.
    void initScratch();
    // The activity area: `area`'s size centred in the card; its 100 cells are added to those left.
    void setAcitvityArea(const platform::Rect& area);
    void setCanScatch(bool canScratch) { canScratch_ = canScratch; }
    bool canScratch() const { return canScratch_; }
    float sizeBrush() const { return sizeBrush_; }
    void setSizeBrush(float width) { sizeBrush_ = width; }
    // Not owned: the owner clears it before it goes.
    void setDelegate(STScratchViewDelegate* delegate) { delegate_ = delegate; }

    bool success() const { return success_; }
    std::size_t untouchedCells() const { return areaList_.size(); }
    const platform::Rect& effectiveArea() const { return effectiveArea_; }
    // The mask's byte at a pixel of the cover: 0 covered, 255 wiped; 0 outside it.
    int maskValueAt(int x, int y) const;
    // The share of the cover's pixels still covered, 0 to 1 (1 without a cover).
    double coveredShare() const;
    // What the card shows: the cover seen through the mask.
    platform::ImagePtr scratchImage() const;

    // --- The finger ---------------------------------------------------------------------------------
    void touchBegan(const platform::TouchLocation& touch) override;
    void touchMoved(const platform::TouchLocation& touch) override;
    void touchEnded(const platform::TouchLocation& touch) override;

  private:
    void scratchTheViewFrom(platform::Point from, platform::Point to);
    void listentingMove(platform::Point point);
    bool isInArea(platform::Point point, platform::Point cell) const;
    static bool isOrigin(platform::Point point) { return point.x == 0 && point.y == 0; }

    float sizeBrush_ = 10;
    double scale_ = 1;
    platform::ImagePtr hideImage_;
    std::string coverWords_;
    platform::SurfaceHandle mask_;
    cairo_t* contextMask_ = nullptr;
    platform::Point currentTouchLocation_;
    platform::Point previousTouchLocation_;
    platform::Rect effectiveArea_;
    std::vector<platform::Point> areaList_;
    bool success_ = false;
    bool canScratch_ = true;
    STScratchViewDelegate* delegate_ = nullptr;
};

}  // namespace vorn
