/*
 * Shows the page's entries as a grid, with one shared controller for both layouts. Each layout
 * passes its traits and a function that makes its grid, which loadView calls; initView then sets
 * the grid's height, delegate and tiles, so it needs loadView to have run. The tiles are copies of
 * the entries with icons added by position. A tap comes back as an index into moreController() and
 * goes on to the base page.
 */
#include "Classes/Shell/VornMoreTileLayouts.h"

#include "Classes/Screens/SkinPictures.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

// Unlike the other three layouts, this one has observesClickTab and messageCenterRecordsAtOnce
// off.
const MoreLayoutTraits kLayout3Traits{.observesClickTab = false,
                                      .clickTabShowsBar = false,
                                      .chatRecordsAtOnce = true,
                                      .messageCenterRecordsAtOnce = false,
                                      .messageCenterOpensEntry = true,
                                      .directAnimates = true};
const MoreLayoutTraits kLayout4Traits{.observesClickTab = true,
                                      .clickTabShowsBar = false,
                                      .chatRecordsAtOnce = true,
                                      .messageCenterRecordsAtOnce = true,
                                      .messageCenterOpensEntry = true,
                                      .directAnimates = false};

platform::Rect withHeight(const platform::Rect& frame, double height) {
    return {frame.x(), frame.y(), frame.width(), height};
}

}  // namespace

// --- Shared -----------------------------------------------------------------------------------------------

VornMoreTileViewController::VornMoreTileViewController(
    const MoreLayoutTraits& traits,
    std::function<std::shared_ptr<VornMoreMenuView>(const platform::Rect&)> makeGrid)
    : VornMoreViewController(traits), makeGrid_(std::move(makeGrid)) {}

// The base call comes first because the grid is sized from view() and added to it.
void VornMoreTileViewController::loadView() {
    VornMoreViewController::loadView();
    contentView_ = makeGrid_(view()->bounds());
    view()->addSubview(contentView_);
}

double VornMoreTileViewController::gridHeight() {
    return getViewFrameHeight() - getTopMargin() - getBottomMargin();
}

void VornMoreTileViewController::initView() {
    contentView_->setFrame(withHeight(contentView_->frame(), gridHeight()));
    contentView_->setMenuViewDelegate(this);
    // Builds the tiles at once, so the frame is set before it.
    contentView_->setDataSource(tileEntries());
}

// Works on copies, so moreController() keeps its entries unchanged. There is one tile per entry in
// the same order, which lets a tile's index serve as the entry's index.
std::vector<platform::Dictionary> VornMoreTileViewController::tileEntries() const {
    const std::vector<IconPair> icons = moreMenuIcons();
    std::vector<platform::Dictionary> tiles;
    for (std::size_t i = 0; i < moreController().size(); ++i) {
        platform::Dictionary tile = moreController()[i];
        // An entry with no icon at its position keeps whatever picture names it already has and is
        // not decorated.
        if (i < icons.size() && !icons[i].normal.empty()) {
            tile["icon"] = icons[i].normal;
            decorate(tile, i);
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

void VornMoreTileViewController::menuViewDidSelect(VornMoreMenuView& /*grid*/, std::int64_t index) {
    setCurrentSelectIndex(index);
    didSelectRow(index, true);
}

// --- Layout 3 -----------------------------------------------------------------------------------------

VornMoreLayout3ViewController::VornMoreLayout3ViewController()
    : VornMoreTileViewController(kLayout3Traits, [](const platform::Rect& frame) {
          return std::make_shared<VornMoreLayout3MenuView>(frame);
      }) {}

void VornMoreLayout3ViewController::initView() {
    VornMoreTileViewController::initView();
    platform::logLine(platform::Dictionary(moreController()).dump());
}

// Background numbers start at 1 and repeat after kBackgroundCount: position 0 takes
// more_layout3_icon_bg1.png, and so does position kBackgroundCount.
void VornMoreLayout3ViewController::decorate(platform::Dictionary& tile, std::size_t position) const {
    tile["bgIcon"] =
        platform::format("more_layout3_icon_bg%@.png", std::to_string(position % kBackgroundCount + 1));
}

// --- Layout 4 -----------------------------------------------------------------------------------------

VornMoreLayout4ViewController::VornMoreLayout4ViewController()
    : VornMoreTileViewController(kLayout4Traits, [](const platform::Rect& frame) {
          return std::make_shared<VornMoreLayout4MenuView>(frame);
      }) {}

void VornMoreLayout4ViewController::loadView() {
    VornMoreTileViewController::loadView();
    bgImageView_ = std::make_shared<platform::ImageView>(view()->bounds());
    // Placed under the grid so that the tiles are drawn over it; the grid must already be in the
    // view, hence the base call first.
    view()->insertSubviewBelow(bgImageView_, *contentView());
}

void VornMoreLayout4ViewController::initView() {
    // Given the same height as the grid, so the picture ends where the tile area ends.
    bgImageView_->setFrame(withHeight(bgImageView_->frame(), gridHeight()));
    bgImageView_->setImage(screens::bundleImage("more_layout4_bg.png", "css"));
    VornMoreTileViewController::initView();
}

}  // namespace vorn
