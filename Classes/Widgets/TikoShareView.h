// The share sheet "分享到": over a dimmed screen, a white panel rises from the bottom with seven
// channels in two rows ("微信", "朋友圈", "QQ好友", "QQ空间", "新浪微博", "短信", "复制链接") and a cancel
// button. A channel reports its index (0 to 6) to the delegate; cancel and the dimmed part report a
// cancel. The sheet does not hide itself: its owner hides it once it has heard.
#pragma once

#include <array>
#include <memory>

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

    explicit TikoShareView(const platform::Rect& frame);

    std::string_view kind() const override { return "TikoShareView"; }

    // Not owned.
    void setShareViewDelegate(TikoShareViewDelegate* delegate) { delegate_ = delegate; }
    // Shows the sheet, the panel rising over 0.25 s.
    void showMenu();
    void hideMenu();
    // A channel that cannot serve yet is left out of the panel.
    void setChannelAvailable(int index, bool available);
    platform::Button& channelButton(int index) const {
        return *channels_.at(static_cast<std::size_t>(index));
    }
    platform::Button& cancelButton() const { return *cancelButton_; }

  private:
    void choose(int tag);
    void cancel();

    TikoShareViewDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::Button> dimmedView_;
    std::shared_ptr<platform::View> panel_;
    std::array<std::shared_ptr<platform::Button>, kChannelCount> channels_;
    std::shared_ptr<platform::Button> cancelButton_;
};

}  // namespace vorn
