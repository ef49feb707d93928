// The share sheet "分享到": laid over a whole screen, a dimmed backdrop and, at the foot of the screen, a
// white panel with seven channels in two rows ("微信", "朋友圈", "QQ好友", "QQ空间", "新浪微博", "短信",
// "复制链接"), each a picture with its title under it, and a cancel button. A channel reports its index
// (0 to 6) to the delegate; the cancel button and the backdrop report a cancel. The sheet shares nothing
// and never takes itself away: its owner does once it has heard.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace vorn {

class TikoShareView;

class TikoShareViewDelegate {
  public:
    virtual ~TikoShareViewDelegate() = default;
    virtual void tikoShareViewDidSelect(TikoShareView& /*sheet*/, int /*index*/) {}
    virtual void tikoShareViewCancel(TikoShareView& /*sheet*/) {}
};

class TikoShareView : public platform::View {
  public:
    static constexpr int kChannelCount = 7;
    // Channel buttons carry their index plus this as tag.
    static constexpr int kTagBase = 100;
    static constexpr double kPanelHeight = 248;

    // The panel stands at the foot of the main screen, whatever the frame; the backdrop fills the frame
    // above the panel's height.
    explicit TikoShareView(const platform::Rect& frame);

    std::string_view kind() const override { return "TikoShareView"; }

    // Not owned.
    void setShareViewDelegate(TikoShareViewDelegate* delegate) { delegate_ = delegate; }
    TikoShareViewDelegate* shareViewDelegate() const { return delegate_; }
    // The heading shows `title` in place of "分享到".
    void setShareTitle(std::string title);
    // Runs the shared move-up animation over no distance and returns when it has ended: the panel stays
    // where it was built.
    void showMenu();
    // A channel that cannot serve yet (its title too) is left out of the panel.
    void setChannelAvailable(int index, bool available);

    platform::Button& backdrop() const { return *backdrop_; }
    platform::View& panel() const { return *panel_; }
    platform::Label& titleLabel() const { return *titleLabel_; }
    platform::Button& channelButton(int index) const {
        return *channels_.at(static_cast<std::size_t>(index)).button;
    }
    platform::Label& channelTitle(int index) const {
        return *channels_.at(static_cast<std::size_t>(index)).title;
    }
    platform::Button& cancelButton() const { return *cancelButton_; }

  private:
    struct Channel {
        std::shared_ptr<platform::Button> button;
        std::shared_ptr<platform::Label> title;
    };

    void buildChannels(double screenWidth);
    void buildCancelButton(double screenWidth);
    void choose(int tag);
    void cancel();

    TikoShareViewDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::Button> backdrop_;
    std::shared_ptr<platform::View> panel_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::array<Channel, kChannelCount> channels_;
    std::shared_ptr<platform::Button> cancelButton_;
};

}  // namespace vorn
