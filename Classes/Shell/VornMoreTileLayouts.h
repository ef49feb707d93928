// The tile layouts of the "More" page: layout 3, four small tiles a row on a cycle of twelve
// background pictures, and layout 4, three large tiles a row over a full-page picture.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Classes/Shell/VornMoreTileGrid.h"
#include "Classes/Shell/VornMoreViewController.h"

namespace vorn {

// What the two tile layouts share: the grid filled from the entries, and a tile tap that opens one.
class VornMoreTileViewController : public VornMoreViewController, public VornMoreMenuViewDelegate {
  public:
    const std::shared_ptr<VornMoreMenuView>& contentView() const { return contentView_; }

    void menuViewDidSelect(VornMoreMenuView& grid, std::int64_t index) override;
    void loadView() override;

  protected:
    VornMoreTileViewController(
        const MoreLayoutTraits& traits,
        std::function<std::shared_ptr<VornMoreMenuView>(const platform::Rect&)> makeGrid);
    void initView() override;
    // The tile entries: each entry with its "icon" where the icon list has one.
    std::vector<platform::Dictionary> tileEntries() const;
    // Adds what a layout puts on a tile entry beyond its icon.
    virtual void decorate(platform::Dictionary& /*tile*/, std::size_t /*position*/) const {}
    static double gridHeight();

  private:
    std::function<std::shared_ptr<VornMoreMenuView>(const platform::Rect&)> makeGrid_;
    std::shared_ptr<VornMoreMenuView> contentView_;
};

class VornMoreLayout3ViewController : public VornMoreTileViewController {
  public:
    static constexpr std::size_t kBackgroundCount = 12;

    VornMoreLayout3ViewController();

  protected:
    void initView() override;
    void decorate(platform::Dictionary& tile, std::size_t position) const override;
};

class VornMoreLayout4ViewController : public VornMoreTileViewController {
  public:
    VornMoreLayout4ViewController();

    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }

    void loadView() override;

  protected:
    void initView() override;

  private:
    std::shared_ptr<platform::ImageView> bgImageView_;
};

}  // namespace vorn
