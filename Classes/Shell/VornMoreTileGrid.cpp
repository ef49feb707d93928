/*
 * Turns a list of entries into a grid of tiles and a tap into the entry's index. Setting the data
 * source copies the entries and rebuilds all the tiles; the metrics given to the grid decide where
 * each tile goes and how it is laid out inside. Each tile carries its position, which its button
 * hands to the grid and the grid to its own delegate. Both delegates are plain pointers that may
 * be null, in which case the tap ends there.
 */
#include "Classes/Shell/VornMoreTileGrid.h"

#include "Classes/Screens/SkinPictures.h"

namespace vorn {
namespace {

constexpr double kTitleFontSize = 12;

// The project's icon comes first; the application's own picture of that name is the fallback.
platform::ImagePtr iconPicture(const std::string& name) {
    platform::ImagePtr picture = screens::bundleImage(name, "images/icon");
    return picture ? picture : platform::Image::named(name);
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Four columns take 4 * 57 + 5 * 18 = 318 points.
const MoreTileMetrics& moreLayout3Metrics() {
    // A 57-point tile: its 57-point background starts half a point in, and its title reaches 12 points
    // beyond its left edge and 11 beyond its right.
    static const MoreTileMetrics metrics{.columns = 4,
                                         .tile = {57, 80},
                                         .columnStep = 57,
                                         .columnGap = 18,
                                         .rowStep = 90,
                                         .rowGap = 10,
                                         .background = {57.0 / 2 - 28, 0, 57, 57},
                                         .icon = {57.0 / 2 - 20, 8, 40, 40},
                                         .title = {-12, 80 - 20, 80, 20},
                                         .titleColor = platform::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3),
                                         .showsBackground = true};
    return metrics;
}

// Three columns without gaps also take 318 points. The icon is centred in the 106-point square:
// (106 - 64) / 2 = 21 on both axes. Rows start 145 points apart, which leaves 20 points below each
// 125-point tile.
const MoreTileMetrics& moreLayout4Metrics() {
    static const MoreTileMetrics metrics{.columns = 3,
                                         .tile = {106, 125},
                                         .columnStep = 106,
                                         .columnGap = 0,
                                         .rowStep = 135,
                                         .rowGap = 10,
                                         .background = {106.0 / 2 - 53, 0, 106, 106},
                                         .icon = {106.0 / 2 - 32, 21, 64, 64},
                                         .title = {106.0 / 2 - 53, 125 - 20, 106, 20},
                                         .titleColor = platform::Color::white(),
                                         .showsBackground = false};
    return metrics;
}

// --- Tile -------------------------------------------------------------------------------------------------

VornMoreTileView::VornMoreTileView(const platform::Rect& frame, const MoreTileMetrics& metrics)
    : platform::View(frame),
      bgImageView_(std::make_shared<platform::ImageView>(metrics.background)),
      iconImageView_(std::make_shared<platform::ImageView>(metrics.icon)),
      textLabel_(std::make_shared<platform::Label>(metrics.title)),
      button_(std::make_shared<platform::Button>(platform::Rect(0, 0, frame.width(), frame.height()))) {
    textLabel_->setBackgroundColor(platform::Color::clear());
    textLabel_->setFont(platform::Font::boldSystemFont(kTitleFontSize));
    textLabel_->setTextAlignment(platform::TextAlignment::Center);
    textLabel_->setTextColor(metrics.titleColor);
    button_->addTarget(this, platform::ControlEvent::TouchUpInside,
                       [this](platform::Control&) { buttonAction(); });
    addSubview(bgImageView_);
    addSubview(iconImageView_);
    addSubview(textLabel_);
    // Added last so that it lies over the pictures and the title and receives taps anywhere on the
    // tile.
    addSubview(button_);
}

void VornMoreTileView::buttonAction() {
    if (tileViewDelegate_ != nullptr) {
        tileViewDelegate_->tileDidSelect(*this, currentIndex_);
    }
}

// --- Grid -------------------------------------------------------------------------------------------------

VornMoreMenuView::VornMoreMenuView(const platform::Rect& frame, const MoreTileMetrics& metrics)
    : platform::ScrollView(frame), metrics_(metrics) {}

void VornMoreMenuView::setDataSource(const std::vector<platform::Dictionary>& entries) {
    menuArray_ = entries;
    display();
}

// Fills row by row from the left; the column count must not be zero. In layout 3, position 5 is
// column 1 of row 1: x = 57 + 18 * 2 = 93 and y = 90 + 10 * 2 = 110.
platform::Rect VornMoreMenuView::tileFrame(std::size_t position) const {
    const auto columns = static_cast<std::size_t>(metrics_.columns);
    const auto column = static_cast<double>(position % columns);
    const auto row = static_cast<double>(position / columns);
    return {column * metrics_.columnStep + metrics_.columnGap * (column + 1),
            row * metrics_.rowStep + metrics_.rowGap * (row + 1), metrics_.tile.width, metrics_.tile.height};
}

void VornMoreMenuView::display() {
    // Old tiles must leave the grid before the list is cleared; otherwise they would stay on
    // screen under the new ones.
    for (const auto& tile : viewsArray_) {
        tile->removeFromSuperview();
    }
    viewsArray_.clear();
    for (std::size_t i = 0; i < menuArray_.size(); ++i) {
        const platform::Dictionary& entry = menuArray_[i];
        auto tile = std::make_shared<VornMoreTileView>(tileFrame(i), metrics_);
        tile->setTileViewDelegate(this);
        if (metrics_.showsBackground) {
            tile->setBgImage(screens::bundleImage(platform::stringForKey(entry, "bgIcon"), "css"));
        }
        tile->setImage(iconPicture(platform::stringForKey(entry, "icon")));
        tile->setTitle(platform::stringForKey(entry, "Title"));
        tile->setIndex(static_cast<std::int64_t>(i));
        addSubview(tile);
        // The move empties the local pointer, so this comes after every other use of the tile.
        viewsArray_.push_back(std::move(tile));
    }
    // The last tile is in the lowest row, so its bottom edge is the content height: five entries
    // in layout 3 give 110 + 80 = 190. An empty grid takes the height of one tile. The width
    // equals the frame's, so nothing scrolls sideways.
    const double height = viewsArray_.empty() ? metrics_.tile.height : viewsArray_.back()->frame().maxY();
    setContentSize({frame().width(), height});
}

void VornMoreMenuView::tileDidSelect(VornMoreTileView& /*tile*/, std::int64_t index) {
    if (menuViewDelegate_ != nullptr) {
        menuViewDelegate_->menuViewDidSelect(*this, index);
    }
}

}  // namespace vorn
