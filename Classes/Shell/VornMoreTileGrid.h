// The tile grids of the "More" page layouts 3 and 4: a vertically scrolling grid of tiles, one per
// entry, each a picture with a title under it. A tap travels from the tile to the grid to the page.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

// Where the tiles of a layout go and how each tile is laid out inside.
struct MoreTileMetrics {
    int columns;
    platform::Size tile;
    double columnStep;  // x of column c: c * columnStep + columnGap * (c + 1)
    double columnGap;
    double rowStep;  // y of row r: r * rowStep + rowGap * (r + 1)
    double rowGap;
    platform::Rect background;
    platform::Rect icon;
    platform::Rect title;
    platform::Color titleColor;
    bool showsBackground;  // layout 3 draws a picture behind each tile
};

class VornMoreTileView;

class VornMoreTileViewDelegate {
  public:
    virtual ~VornMoreTileViewDelegate() = default;
    virtual void tileDidSelect(VornMoreTileView& tile, std::int64_t index) = 0;
};

class VornMoreTileView : public platform::View {
  public:
    VornMoreTileView(const platform::Rect& frame, const MoreTileMetrics& metrics);

    void setImage(platform::ImagePtr picture) { iconImageView_->setImage(std::move(picture)); }
    void setBgImage(platform::ImagePtr picture) { bgImageView_->setImage(std::move(picture)); }
    void setTitle(std::string title) { textLabel_->setText(std::move(title)); }
    void setIndex(std::int64_t index) { currentIndex_ = index; }
    std::int64_t currentIndex() const { return currentIndex_; }
    // Not retained: the grid holds its tiles.
    void setTileViewDelegate(VornMoreTileViewDelegate* delegate) { tileViewDelegate_ = delegate; }

    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }
    const std::shared_ptr<platform::Button>& button() const { return button_; }

    void buttonAction();

  private:
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> textLabel_;
    std::shared_ptr<platform::Button> button_;
    std::int64_t currentIndex_ = 0;
    VornMoreTileViewDelegate* tileViewDelegate_ = nullptr;
};

class VornMoreMenuView;

class VornMoreMenuViewDelegate {
  public:
    virtual ~VornMoreMenuViewDelegate() = default;
    virtual void menuViewDidSelect(VornMoreMenuView& grid, std::int64_t index) = 0;
};

class VornMoreMenuView : public platform::ScrollView, public VornMoreTileViewDelegate {
  public:
    VornMoreMenuView(const platform::Rect& frame, const MoreTileMetrics& metrics);

    // Tile entries: an entry's "Title", and the picture names "icon" and (layout 3) "bgIcon".
    void setDataSource(const std::vector<platform::Dictionary>& entries);
    void display();
    const std::vector<platform::Dictionary>& menuArray() const { return menuArray_; }
    const std::vector<std::shared_ptr<VornMoreTileView>>& viewsArray() const { return viewsArray_; }
    // Not retained: the page holds its grid.
    void setMenuViewDelegate(VornMoreMenuViewDelegate* delegate) { menuViewDelegate_ = delegate; }
    VornMoreMenuViewDelegate* menuViewDelegate() const { return menuViewDelegate_; }
    const MoreTileMetrics& metrics() const { return metrics_; }

    void tileDidSelect(VornMoreTileView& tile, std::int64_t index) override;

  private:
    platform::Rect tileFrame(std::size_t position) const;

    MoreTileMetrics metrics_;
    std::vector<platform::Dictionary> menuArray_;
    std::vector<std::shared_ptr<VornMoreTileView>> viewsArray_;
    VornMoreMenuViewDelegate* menuViewDelegate_ = nullptr;
};

// Four small tiles a row, each on one of twelve background pictures.
const MoreTileMetrics& moreLayout3Metrics();
// Three large tiles a row with white titles.
const MoreTileMetrics& moreLayout4Metrics();

class VornMoreLayout3MenuView : public VornMoreMenuView {
  public:
    explicit VornMoreLayout3MenuView(const platform::Rect& frame)
        : VornMoreMenuView(frame, moreLayout3Metrics()) {}
};

class VornMoreLayout4MenuView : public VornMoreMenuView {
  public:
    explicit VornMoreLayout4MenuView(const platform::Rect& frame)
        : VornMoreMenuView(frame, moreLayout4Metrics()) {}
};

}  // namespace vorn
