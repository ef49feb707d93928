/*
 * Keeps a scratch card as a picture of the cover plus a mask of the same pixel size, in which
 * strokes mark what has been wiped away. A card is prepared by setHideView, initScratch and
 * setAcitvityArea, in that order; touches then draw into the mask and, separately, strike cells
 * off areaList_. Success is judged from those cells alone, while the mask serves the picture and
 * the questions about what is still covered.
 */
#include "Classes/Modules/Lottery/STScratchView.h"

#include <cairo.h>

#include <cmath>

#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

namespace vorn {
namespace {

// The mask holds 0 where the cover is whole and 255 where it is gone. The soft edge of a stroke
// lies between the two and still counts as covered.
constexpr unsigned char kWiped = 255;

// The look of a view and its subviews, as far as their colours go: each visible view's background over
// its frame, back to front.
void drawLook(platform::GraphicsContext& context, const platform::View& view, platform::Point origin) {
    // A hidden or fully transparent view takes its whole subtree with it.
    if (view.isHidden() || view.alpha() <= 0) {
        return;
    }
    const platform::Rect frame{origin, view.bounds().size};
    if (view.backgroundColor().alpha > 0) {
        context.fill(frame, view.backgroundColor());
    }
    for (const auto& subview : view.subviews()) {
        const platform::Rect inner = subview->frame();
        drawLook(context, *subview, {origin.x + inner.x(), origin.y + inner.y()});
    }
}

// The words written on a view and its subviews, back to front.
std::string wordsOn(const platform::View& view) {
    std::string words;
    if (const auto* label = dynamic_cast<const platform::Label*>(&view);
        label != nullptr && !label->isHidden()) {
        words = label->text();
    }
    for (const auto& subview : view.subviews()) {
        const std::string more = wordsOn(*subview);
        // The space goes in only between two non-empty parts, so a plain view without words leaves
        // no stray blanks.
        words += (!words.empty() && !more.empty() ? " " : "") + more;
    }
    return words;
}

}  // namespace

STScratchView::STScratchView(const platform::Rect& frame) : View(frame) {}

STScratchView::~STScratchView() {
    if (contextMask_ != nullptr) {
        cairo_destroy(contextMask_);
    }
}

void STScratchView::setHideView(const platform::View& view) {
    scale_ = platform::Screen::main().scale();
    platform::GraphicsContext picture(view.bounds().size, false, scale_);
    drawLook(picture, view, {0, 0});
    hideImage_ = picture.makeImage();
    coverWords_ = wordsOn(view);

    // The context is a raw pointer owned by this object, so the one of the previous card has to be
    // released before it is replaced.
    if (contextMask_ != nullptr) {
        cairo_destroy(contextMask_);
    }
    mask_.reset(
        cairo_image_surface_create(CAIRO_FORMAT_A8, hideImage_->pixelWidth(), hideImage_->pixelHeight()));
    contextMask_ = cairo_create(mask_.get());
    // SOURCE overwrites pixels, so painting with zero alpha clears the mask; under OVER the same
    // paint would change nothing. Strokes then go back to OVER with full alpha.
    cairo_set_operator(contextMask_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(contextMask_, 0, 0, 0, 0);
    cairo_paint(contextMask_);
    cairo_set_operator(contextMask_, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(contextMask_, 0, 0, 0, 1);
    cairo_set_line_width(contextMask_, sizeBrush_);
    // Round caps also make a stroke of zero length leave a dot, which the first move of a fresh
    // card relies on.
    cairo_set_line_cap(contextMask_, CAIRO_LINE_CAP_ROUND);
}

void STScratchView::initScratch() {
    setUserInteractionEnabled(true);
    // The point (0, 0) stands for "no move yet", which touchMoved and touchEnded test for.
    // Interaction is turned on again because listentingMove turns it off on success.
    currentTouchLocation_ = {0, 0};
    previousTouchLocation_ = {0, 0};
    areaList_.clear();
    success_ = false;
}

void STScratchView::setAcitvityArea(const platform::Rect& area) {
    const platform::Rect bounds = this->bounds();
    // Only the size of the area is used. In a card of 260 by 80, an area of 100 by 40 starts at
    // (80, 20). The cells are appended as top left corners, so the list must have been emptied
    // before.
    effectiveArea_ = {(bounds.width() - area.width()) / 2, (bounds.height() - area.height()) / 2,
                      area.width(), area.height()};
    for (int row = 0; row < kAreaRows; ++row) {
        for (int column = 0; column < kAreaColumns; ++column) {
            areaList_.push_back({effectiveArea_.x() + column * effectiveArea_.width() / kAreaColumns,
                                 effectiveArea_.y() + row * effectiveArea_.height() / kAreaRows});
        }
    }
}

void STScratchView::scratchTheViewFrom(platform::Point from, platform::Point to) {
    if (contextMask_ == nullptr) {
        return;
    }
    // Touches come in points and the mask is in pixels: at scale 2, (10, 20) becomes (20, 40).
    cairo_move_to(contextMask_, from.x * scale_, from.y * scale_);
    cairo_line_to(contextMask_, to.x * scale_, to.y * scale_);
    cairo_stroke(contextMask_);
}

void STScratchView::touchBegan(const platform::TouchLocation& touch) {
    currentTouchLocation_ = touch.location;
    if (delegate_ != nullptr) {
        // Told for a locked card too, so that the delegate can explain the lock.
        delegate_->touchScratchViewBegin(canScratch_);
    }
}

// On the first move after a reset the stroke starts and ends where the finger landed.
void STScratchView::touchMoved(const platform::TouchLocation& touch) {
    if (!canScratch_) {
        return;
    }
    // Must be tested before the assignment below, which ends the "no move yet" state.
    if (!isOrigin(previousTouchLocation_)) {
        currentTouchLocation_ = touch.location;
    }
    previousTouchLocation_ = touch.previousLocation;
    scratchTheViewFrom(previousTouchLocation_, currentTouchLocation_);
    listentingMove(currentTouchLocation_);
}

void STScratchView::touchEnded(const platform::TouchLocation& touch) {
    // A tap on a fresh card wipes nothing. The closing stroke changes the mask but strikes off no
    // cell.
    if (!canScratch_ || isOrigin(previousTouchLocation_)) {
        return;
    }
    previousTouchLocation_ = touch.previousLocation;
    scratchTheViewFrom(previousTouchLocation_, currentTouchLocation_);
}

bool STScratchView::isInArea(platform::Point point, platform::Point cell) const {
    return cell.x <= point.x && point.x <= cell.x + effectiveArea_.width() / kAreaColumns &&
           cell.y <= point.y && point.y <= cell.y + effectiveArea_.height() / kAreaRows;
}

void STScratchView::listentingMove(platform::Point point) {
    const platform::Rect& area = effectiveArea_;
    if (point.x < area.x() || point.x > area.maxX() || point.y < area.y() || point.y > area.maxY()) {
        return;
    }
    for (auto cell = areaList_.begin(); cell != areaList_.end(); ++cell) {
        if (isInArea(point, *cell)) {
            // At most one cell goes per move. Cell edges are inclusive, so a point on a shared
            // edge fits two cells and takes the first in the list. The erase invalidates the
            // iterator, hence the break.
            areaList_.erase(cell);
            break;
        }
    }
    const float untouched = static_cast<float>(areaList_.size()) / static_cast<float>(kCellCount);
    if (untouched < kUntouchedShareToWin && !success_) {
        // Both this flag and the disabled interaction are set before the call, since the delegate
        // may lay a new card at once and initScratch resets them; set afterwards, they would block
        // the new card.
        success_ = true;
        if (delegate_ != nullptr) {
            setUserInteractionEnabled(false);
            delegate_->showScratchViewSuccess();
        }
    }
}

int STScratchView::maskValueAt(int x, int y) const {
    if (!mask_ || x < 0 || y < 0 || x >= cairo_image_surface_get_width(mask_.get()) ||
        y >= cairo_image_surface_get_height(mask_.get())) {
        return 0;
    }
    // Cairo requires a flush before its pixels are read directly. Rows are padded to the stride:
    // at a width of 261 it is 264, so pixel (3, 2) is byte 531.
    cairo_surface_flush(mask_.get());
    const unsigned char* data = cairo_image_surface_get_data(mask_.get());
    return data[static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(mask_.get()) + x];
}

double STScratchView::coveredShare() const {
    if (!mask_) {
        return 1;
    }
    const int width = cairo_image_surface_get_width(mask_.get());
    const int height = cairo_image_surface_get_height(mask_.get());
    if (width == 0 || height == 0) {
        return 1;
    }
    long covered = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            covered += maskValueAt(x, y) != kWiped ? 1 : 0;
        }
    }
    // With 5200 of 20800 pixels wiped this gives 0.75, which displayedText writes as 75%.
    return static_cast<double>(covered) / (static_cast<double>(width) * height);
}

bool STScratchView::hidesFromSight(const platform::Rect& area) const {
    if (!mask_ || area.isEmpty()) {
        return false;
    }
    const int width = cairo_image_surface_get_width(mask_.get());
    const int height = cairo_image_surface_get_height(mask_.get());
    // Rounds outwards so that partly touched pixels are checked too: at scale 2, x from 10.25 to
    // 20.25 covers columns 20 to 40.
    const int left = static_cast<int>(std::floor(area.minX() * scale_));
    const int top = static_cast<int>(std::floor(area.minY() * scale_));
    const int right = static_cast<int>(std::ceil(area.maxX() * scale_));
    const int bottom = static_cast<int>(std::ceil(area.maxY() * scale_));
    if (left < 0 || top < 0 || right > width || bottom > height) {
        return false;  // part of the area lies beyond the cover
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (maskValueAt(x, y) == kWiped) {
                return false;
            }
        }
    }
    return true;
}

// A card without a cover shows nothing; a covered one its cover's words and how much of it is left.
std::string STScratchView::displayedText() const {
    if (!hideImage_) {
        return {};
    }
    const std::string share = std::to_string(std::lround(coveredShare() * 100)) + "% covered";
    return coverWords_.empty() ? share : coverWords_ + " " + share;
}

platform::ImagePtr STScratchView::scratchImage() const {
    if (!hideImage_) {
        return nullptr;
    }
    platform::SurfaceHandle shown(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, hideImage_->pixelWidth(), hideImage_->pixelHeight()));
    cairo_t* cairo = cairo_create(shown.get());
    cairo_set_source_surface(cairo, hideImage_->surface(), 0, 0);
    cairo_paint(cairo);
    // DEST_OUT removes the painted cover in proportion to the mask: where the cover is opaque, 255
    // leaves the pixel transparent and 0 leaves it whole. The mask exists whenever hideImage_
    // does, as setHideView makes both.
    cairo_set_operator(cairo, CAIRO_OPERATOR_DEST_OUT);
    cairo_mask_surface(cairo, mask_.get(), 0, 0);
    cairo_destroy(cairo);
    return std::make_shared<platform::Image>(std::move(shown), scale_);
}

}  // namespace vorn
