// One message of the chat screen as a bubble: a text (or the welcome words) or a picture, on this device's
// side (right, no avatar, with a status mark) or on the business's side (left, with the avatar), with its
// send time. It lays itself out from the stored message record and tells the chat screen of taps on a
// picture and of long presses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::chat {

// What the chat screen hears from its bubbles.
class ChatBubbleDelegate {
  public:
    virtual ~ChatBubbleDelegate() = default;
    // [row, core id], when a long press begins.
    virtual void longPressedHandler(const platform::Dictionary& rowAndCoreId) = 0;
    // A tap on an own picture: its file; on a peer's picture: its address.
    virtual void browseLocalDetailImage(const std::string& path) = 0;
    virtual void browseNetworkDetailImage(const std::string& address) = 0;
};

class Online_ChatLayout1Cell : public VornBaseTableViewCell {
  public:
    static constexpr double kTextWrapWidth = 225;
    static constexpr double kMinimumTextWidth = 190;
    static constexpr double kCellWidth = 260;

    explicit Online_ChatLayout1Cell(std::string reuseIdentifier);

    std::string_view kind() const override { return "Online_ChatLayout1Cell"; }

    void setFromUsername(std::string userName) { fromUsername_ = std::move(userName); }
    void setCellIndex(std::int64_t row) { row_ = row; }
    // Lays the cell out for the record; every view is set anew, so nothing of a reused cell shows through.
    void setDataInfo(const platform::Dictionary& record) override;
    // A cell that only measures rows lays them out without their pictures: a row's height never depends
    // on them, and a picked photo is not decoded again for every row measured.
    void setMeasuresOnly(bool measuresOnly) { measuresOnly_ = measuresOnly; }
    // Not owned: the chat screen outlives its rows' use of it and clears it by dropping its cells.
    void setLongPressedSelectorDelegate(ChatBubbleDelegate* delegate) { delegate_ = delegate; }

    // Lets the label wrap its text within the wrap width and gives it max(minimum width, text width) and
    // the text's height, its origin kept; answers the text's size.
    static platform::Size fitLabelSizeWithMinWidth(platform::Label& label, double minWidth);

    std::int64_t row() const { return row_; }
    std::int64_t coreId() const { return coreId_; }
    int messageType() const { return messageType_; }
    platform::Label& leftLabel() { return *leftLabel_; }
    platform::Label& rightLabel() { return *rightLabel_; }
    platform::ImageView& bgImageView() { return *bgImageView_; }
    platform::View& photoView() { return *photoView_; }
    VornImageView& thumbnailImageView() { return *thumbnailImageView_; }
    platform::View& bottomView() { return *bottomView_; }
    platform::Label& timeLabel() { return *timeLabel_; }
    platform::Button& flagButton() { return *flagButton_; }

  private:
    void initView();
    void layOutText(const platform::Dictionary& record, bool own);
    void layOutOwnPicture(const platform::Dictionary& record);
    void layOutPeerPicture(const platform::Dictionary& record);
    void setMark(const char* picture);
    void showBubble(const platform::Rect& frame, const char* picture);
    void longPressed(platform::GestureRecognizer& gesture);
    void pictureTapped();

    std::string fromUsername_;
    std::int64_t row_ = 0;
    std::int64_t coreId_ = 0;
    int messageType_ = 0;
    bool own_ = false;
    bool measuresOnly_ = false;
    ChatBubbleDelegate* delegate_ = nullptr;

    std::shared_ptr<platform::View> photoView_;
    std::shared_ptr<platform::ImageView> photoImageView_;
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<VornImageView> thumbnailImageView_;
    std::shared_ptr<platform::Label> leftLabel_;
    std::shared_ptr<platform::Label> rightLabel_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Button> flagButton_;
};

}  // namespace vorn::chat
