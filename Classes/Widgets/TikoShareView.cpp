#include "Classes/Widgets/TikoShareView.h"

#include "Classes/Widgets/AnimationUtility.h"
#include "Classes/Widgets/ColorOfText.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"

namespace vorn {
namespace {

struct ChannelLook {
    const char* picture;
    const char* title;
};
constexpr std::array<ChannelLook, TikoShareView::kChannelCount> kChannels = {{
    {"shareweixin.png", "微信"},
    {"sharepengyouquan.png", "朋友圈"},
    {"icon_qq.png", "QQ好友"},
    {"icon_qzone.png", "QQ空间"},
    {"icon_sina.png", "新浪微博"},
    {"icon_msg.png", "短信"},
    {"icon_copy.png", "复制链接"},
}};

// The panel's layout: four channels to a row, each in a quarter of the width.
constexpr int kPerRow = 4;
constexpr double kChannelSide = 54;
constexpr std::array<double, 2> kRowTops = {32, 114};
constexpr double kChannelTitleHeight = 20;
constexpr double kHeadingTop = 8;
constexpr double kHeadingHeight = 16;
constexpr double kCancelInset = 8;
constexpr double kCancelTop = 196;
constexpr double kCancelHeight = 44;
constexpr double kShowSeconds = 0.25;

std::shared_ptr<platform::Label> centredLabel(const platform::Rect& frame, std::string text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(std::move(text));
    label->setBackgroundColor(platform::Color::white());
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

}  // namespace

TikoShareView::TikoShareView(const platform::Rect& frame) : platform::View(frame) {
    const platform::Rect screen = platform::Screen::main().bounds();
    const double width = screen.width();
    backdrop_ =
        std::make_shared<platform::Button>(platform::Rect{0, 0, width, frame.height() - kPanelHeight});
    backdrop_->setBackgroundColor(platform::Color::rgba(0, 0, 0, 0.3));
    backdrop_->addTarget(this, platform::ControlEvent::TouchUpInside,
                         [this](platform::Control&) { cancel(); });
    panel_ = std::make_shared<platform::View>(
        platform::Rect{0, screen.height() - kPanelHeight, width, kPanelHeight});
    panel_->setBackgroundColor(platform::Color::white());
    titleLabel_ = centredLabel({0, kHeadingTop, width, kHeadingHeight}, "分享到");
    panel_->addSubview(titleLabel_);
    buildChannels(width);
    buildCancelButton(width);
    addSubview(backdrop_);
    addSubview(panel_);
    setBackgroundColor(platform::Color::clear());
}

void TikoShareView::buildChannels(double screenWidth) {
    const double column = screenWidth / kPerRow;
    for (int i = 0; i < kChannelCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int c = i % kPerRow;
        const double top = kRowTops.at(static_cast<std::size_t>(i / kPerRow));
        auto button = std::make_shared<platform::Button>(
            platform::Rect{(column - kChannelSide) / 2 + c * column, top, kChannelSide, kChannelSide});
        button->setBackgroundImage(platform::Image::named(kChannels.at(index).picture));
        button->setTag(kTagBase + i);
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control& sender) { choose(sender.tag()); });
        auto title = centredLabel({c * column, top + kChannelSide, column, kChannelTitleHeight},
                                  kChannels.at(index).title);
        title->setFont(platform::Font::systemFont(12));
        title->setTextColor(colorOfText("#666666"));
        panel_->addSubview(button);
        panel_->addSubview(title);
        channels_.at(index) = {std::move(button), std::move(title)};
    }
}

void TikoShareView::buildCancelButton(double screenWidth) {
    cancelButton_ = std::make_shared<platform::Button>(
        platform::Rect{kCancelInset, kCancelTop, screenWidth - 2 * kCancelInset, kCancelHeight});
    cancelButton_->setBackgroundColor(platform::Color::white());
    cancelButton_->setCornerRadius(3);
    cancelButton_->setBorderWidth(0.5);
    cancelButton_->setBorderColor(colorOfText("#d1d1d1"));
    cancelButton_->setTitle("取 消");
    cancelButton_->titleLabel().setFont(platform::Font::systemFont(14));
    cancelButton_->setTitleColor(colorOfText("#666666"));
    cancelButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { cancel(); });
    panel_->addSubview(cancelButton_);
}

void TikoShareView::setShareTitle(std::string title) {
    titleLabel_->setText(std::move(title));
}

void TikoShareView::showMenu() {
    AnimationUtility::moveUp(shared_from_this(), kShowSeconds, true, 0);
}

void TikoShareView::setChannelAvailable(int index, bool available) {
    const Channel& channel = channels_.at(static_cast<std::size_t>(index));
    channel.button->setHidden(!available);
    channel.title->setHidden(!available);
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
