// A row of the message lists: the title, a mark while the message is unread, the reception time and
// the body's first lines. The message centre and the long-push list each name their own cell class,
// which a list finds by its own class name ("...ViewController" becomes "...Cell").
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VerticalAlignLabel.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn {

class PushMessageCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "Cell";
    static constexpr double kReadTitleX = 10;
    static constexpr double kUnreadTitleX = 25;
    static constexpr double kTitleY = 12;

    PushMessageCell();

    // Takes a row of the message lists ("Title", "Symbol", "Time", "Body").
    void setDataInfo(const platform::Dictionary& row) override;

    platform::Label& titleLabel() const { return *titleLabel_; }
    VerticalAlignLabel& bodyLabel() const { return *bodyLabel_; }
    platform::Label& timeLabel() const { return *timeLabel_; }
    platform::ImageView& symbolImageView() const { return *symbolImageView_; }

  private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<VerticalAlignLabel> bodyLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::ImageView> symbolImageView_;
};

class Message_CenterLayout1Cell final : public PushMessageCell {
  public:
    std::string_view kind() const override { return "Message_CenterLayout1Cell"; }
};

class LongPushLayout1Cell final : public PushMessageCell {
  public:
    std::string_view kind() const override { return "LongPushLayout1Cell"; }
};

}  // namespace vorn
