#include "Classes/Widgets/TikoShareView.h"

#include "Platform/UI/Animation.h"

namespace vorn {
namespace {

constexpr std::array<const char*, TikoShareView::kChannelCount> kChannelTitles = {
    "微信", "朋友圈", "QQ好友", "QQ空间", "新浪微博", "短信", "复制链接"};
// The panel's own layout: four channels in the first row, three in the second.
constexpr int kPerRow = 4;
constexpr double kChannelWidth = 70;
constexpr double kChannelHeight = 60;
constexpr double kChannelsTop = 40;
constexpr double kRowStep = 70;
constexpr double kSideMargin = 12;

}  // namespace

TikoShareView::TikoShareView(const platform::Rect& frame)
    : platform::View(frame),
      dimmedView_(std::make_shared<platform::Button>(platform::Rect{0, 0, frame.width(), frame.height()})),
      panel_(std::make_shared<platform::View>(
          platform::Rect{0, frame.height() - kPanelHeight, frame.width(), kPanelHeight})),
      cancelButton_(std::make_shared<platform::Button>(
          platform::Rect{kSideMargin, kPanelHeight - 50, frame.width() - 2 * kSideMargin, 40})) {
    dimmedView_->setBackgroundColor(platform::Color::black());
    dimmedView_->setAlpha(0.3);
    dimmedView_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { cancel(); });
    panel_->setBackgroundColor(platform::Color::white());
    auto title = std::make_shared<platform::Label>(platform::Rect{0, 8, frame.width(), 24});
    title->setText("分享到");
    title->setTextAlignment(platform::TextAlignment::Center);
    panel_->addSubview(title);
    for (int i = 0; i < kChannelCount; ++i) {
        const double x = kSideMargin + (kChannelWidth + 6) * (i % kPerRow);
        const double y = kChannelsTop + kRowStep * (i / kPerRow);
        auto button = std::make_shared<platform::Button>(platform::Rect{x, y, kChannelWidth, kChannelHeight});
        button->setTitle(kChannelTitles[static_cast<std::size_t>(i)]);
        button->setTag(kTagBase + i);
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control& sender) { choose(sender.tag()); });
        panel_->addSubview(button);
        channels_[static_cast<std::size_t>(i)] = std::move(button);
    }
    cancelButton_->setTitle("取 消");
    cancelButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { cancel(); });
    panel_->addSubview(cancelButton_);
    addSubview(dimmedView_);
    addSubview(panel_);
    setHidden(true);
}

void TikoShareView::showMenu() {
    setHidden(false);
    if (platform::View* parent = superview()) {
        parent->bringSubviewToFront(*this);
    }
    platform::Rect raised = panel_->frame();
    raised.origin.y = frame().height();
    panel_->setFrame(raised);
    raised.origin.y = frame().height() - kPanelHeight;
    platform::Animation::animate(platform::Duration(0.25), [this, raised] { panel_->setFrame(raised); });
}

void TikoShareView::hideMenu() {
    setHidden(true);
}

void TikoShareView::setChannelAvailable(int index, bool available) {
    channelButton(index).setHidden(!available);
}

void TikoShareView::choose(int tag) {
    if (delegate_ != nullptr) {
        delegate_->tikoShareViewDidSelect(*this, tag - kTagBase);
    }
}

void TikoShareView::cancel() {
    if (delegate_ != nullptr) {
        delegate_->tikoShareViewCancel(*this);
    }
}

}  // namespace vorn
