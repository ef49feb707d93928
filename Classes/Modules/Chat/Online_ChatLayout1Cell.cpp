/*
 * Shows one chat message as a bubble with text or a picture, a strip with the time and a state
 * mark, and an avatar for messages of others. The subviews are built once; each new record then
 * passes through setDataInfo, which picks one of three layouts by message type and sender. The
 * layout sets the bubble's frame, from which the strip and the cell's height follow. A cell that
 * only measures goes through the same geometry but loads no message or bubble pictures. Taps and
 * long presses go to the delegate.
 */
#include "Classes/Modules/Chat/Online_ChatLayout1Cell.h"

#include <algorithm>

#include "Classes/Modules/Chat/ChatBodyText.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Platform/UI/GestureRecognizer.h"

namespace vorn::chat {
namespace {

using platform::Rect;

// Own text is aligned to the right edge of this fixed width, not to the cell's actual frame.
constexpr double kPhoneWidth = 320;
constexpr double kOwnLabelRightInset = 28;
constexpr double kLabelY = 16;
constexpr double kPeerLabelX = 75;
constexpr double kOwnLabelX = 221;
constexpr double kLabelWidth = 79;
constexpr double kLabelHeight = 21;
constexpr double kAvatarSide = 40;
constexpr double kStripHeight = 25;
constexpr double kTimeRightInset = 15;
constexpr double kPictureBubbleWidth = 200;
constexpr platform::Size kThumbnailSize{100, 120};

constexpr const char* kOwnBubble = "chat-reply-bg.png";
constexpr const char* kPeerBubble = "chat-ask-bg.png";
constexpr const char* kSentMark = "messagecenter_tab_tick_green.png";
constexpr const char* kFailedMark = "icon-cha.png";
constexpr const char* kSendingMark = "icon-clock.png";

// The messagetype that marks a picture; any other value is laid out as text.
constexpr int kPictureMessage = 1;

// The width and height are only starting values, since the layouts fit the label to its text; x
// and y are what a text keeps, except that own text is moved to the right.
std::shared_ptr<platform::Label> makeTextLabel(double x) {
    auto label = std::make_shared<platform::Label>(Rect{x, kLabelY, kLabelWidth, kLabelHeight});
    label->setBackgroundColor(platform::Color::clear());
    label->setTextColor(platform::Color::black());
    return label;
}

// The bubble pictures stretch between a left cap of 20 and a top cap of 15 points.
platform::ImagePtr bubblePicture(const char* name) {
    const platform::ImagePtr picture = platform::Image::named(name);
    // A missing picture leaves the bubble without an image, while its frame still counts for the
    // layout.
    if (!picture) {
        return nullptr;
    }
    const platform::Size size = picture->size();
    // The insets leave a single point to stretch: for a picture 50 wide and 40 high, 20 left and
    // 29 right leave one column, 15 above and 24 below leave one row. The lower bound of zero
    // keeps a picture smaller than the caps from giving negative insets.
    return picture->resizable({15, 20, std::max(0.0, size.height - 16), std::max(0.0, size.width - 21)});
}

}  // namespace

Online_ChatLayout1Cell::Online_ChatLayout1Cell(std::string reuseIdentifier)
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    initView();
}

// Runs once, from the constructor. Frames given here for the labels, thumbnail and strip are
// provisional; setDataInfo places them anew for the record.
void Online_ChatLayout1Cell::initView() {
    photoView_ = std::make_shared<platform::View>(Rect{10, 15, kAvatarSide, kAvatarSide});
    photoView_->setBackgroundColor(platform::Color::black());
    photoView_->setCornerRadius(5);
    photoView_->setClipsToBounds(true);
    photoImageView_ = std::make_shared<platform::ImageView>(Rect{0, 0, kAvatarSide, kAvatarSide});
    photoImageView_->setBackgroundColor(platform::Color::black());
    photoImageView_->setImage(platform::Image::named("online-chat-avatar.png"));
    photoView_->addSubview(photoImageView_);

    bgImageView_ = std::make_shared<platform::ImageView>();
    thumbnailImageView_ =
        std::make_shared<VornImageView>(Rect{0, 0, kThumbnailSize.width, kThumbnailSize.height});
    // Only the thumbnail takes taps, and the layouts switch its interaction on for pictures and
    // off for text. The long press below belongs to the whole cell.
    thumbnailImageView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        [this](platform::GestureRecognizer&) { pictureTapped(); }));
    leftLabel_ = makeTextLabel(kPeerLabelX);
    rightLabel_ = makeTextLabel(kOwnLabelX);

    bottomView_ = std::make_shared<platform::View>(Rect{0, 0, kPictureBubbleWidth, kStripHeight});
    bottomView_->setBackgroundColor(platform::Color::clear());
    timeLabel_ = std::make_shared<platform::Label>(Rect{0, 1, 140, 23});
    timeLabel_->setFont(platform::Font::systemFont(13));
    timeLabel_->setTextColor(platform::Color::white(1.0 / 3));
    timeLabel_->setBackgroundColor(platform::Color::clear());
    flagButton_ = std::make_shared<platform::Button>(Rect{15, 5, 15, 15});
    bottomView_->addSubview(timeLabel_);
    bottomView_->addSubview(flagButton_);

    platform::View& content = contentView();
    // Later subviews are drawn over earlier ones, so the bubble has to be added before the
    // thumbnail, the labels and the strip or it would cover them.
    content.addSubview(photoView_);
    content.addSubview(bgImageView_);
    content.addSubview(thumbnailImageView_);
    content.addSubview(leftLabel_);
    content.addSubview(rightLabel_);
    content.addSubview(bottomView_);
    addGestureRecognizer(std::make_shared<platform::LongPressGestureRecognizer>(
        [this](platform::GestureRecognizer& gesture) { longPressed(gesture); }));
}

// Wraps the label's text at kTextWrapWidth and resizes the label in place, keeping its origin. The
// answer is the measured size, not the widened one: with a minimum of 120, a text 40 wide gives a
// label 120 wide and an answer of 40.
platform::Size Online_ChatLayout1Cell::fitLabelSizeWithMinWidth(platform::Label& label, double minWidth) {
    label.setNumberOfLines(0);
    const platform::Size size = label.font().sizeOf(label.text(), kTextWrapWidth);
    const Rect frame = label.frame();
    label.setFrame({frame.x(), frame.y(), std::max(minWidth, size.width), size.height});
    return size;
}

void Online_ChatLayout1Cell::setDataInfo(const platform::Dictionary& record) {
    VornBaseTableViewCell::setDataInfo(record);
    coreId_ = platform::integerForKey(record, "coreid");
    messageType_ = static_cast<int>(platform::integerForKey(record, "messagetype"));
    // A device without a push token has no account yet (""), and the welcome words come from a blank: a
    // message is the member's own only when it is from the device's account, a real one.
    const std::string from = platform::stringForKey(record, "from");
    own_ = !platform::isBlank(from) && from == fromUsername_;

    timeLabel_->setNumberOfLines(0);
    timeLabel_->setText(platform::stringForKey(record, "senddate"));
    const Rect time = timeLabel_->frame();
    // The frame is made exactly as wide as the text, which lets the placement further down align
    // the time to the right by its frame.
    timeLabel_->setFrame({time.x(), time.y(), timeLabel_->font().widthOf(timeLabel_->text()), time.height()});

    if (messageType_ == kPictureMessage) {
        // Both texts are cleared because a reused cell may still hold those of an earlier row; the
        // layout for another member's picture then fills the left label again.
        leftLabel_->setText("");
        rightLabel_->setText("");
        if (own_) {
            layOutOwnPicture(record);
        } else {
            layOutPeerPicture(record);
        }
    } else {
        layOutText(record, own_);
    }
    photoView_->setFrame({10, 15, kAvatarSide, kAvatarSide});
    photoView_->setHidden(own_);

    // Must come after the layout, which has just set this frame. A one-line text 21 high has a
    // bubble 66 high, so the strip starts at 41 and the cell becomes 66 high.
    const Rect bubble = bgImageView_->frame();
    bottomView_->setFrame({bubble.x(), bubble.height() - kStripHeight,
                           std::max(bubble.width(), kMinimumTextWidth), kStripHeight});
    const Rect timeFrame = timeLabel_->frame();
    // In a strip 200 wide, a time 120 wide and 23 high lands at x 65 and y 1, leaving 15 points to
    // its right.
    timeLabel_->setFrame({bottomView_->frame().width() - timeFrame.width() - kTimeRightInset,
                          (kStripHeight - timeFrame.height()) / 2, timeFrame.width(), timeFrame.height()});
    const Rect cell = frame();
    setFrame({cell.x(), cell.y(), kCellWidth, bubble.height()});
}

// The two labels trade roles by sender: one is filled and measured, the other is emptied and
// hidden so that a reused cell does not show both.
void Online_ChatLayout1Cell::layOutText(const platform::Dictionary& record, bool own) {
    platform::Label& shown = own ? *rightLabel_ : *leftLabel_;
    platform::Label& emptied = own ? *leftLabel_ : *rightLabel_;
    emptied.setText("");
    emptied.setHidden(true);
    shown.setHidden(false);
    shown.setText(shownChatBody(platform::stringForKey(record, "body")));
    // The label starts from its place in the interface each time, so a reused cell measures afresh.
    shown.setFrame({own ? kOwnLabelX : kPeerLabelX, kLabelY, kLabelWidth, kLabelHeight});
    fitLabelSizeWithMinWidth(shown, kMinimumTextWidth);
    if (own) {
        const Rect fitted = shown.frame();
        // Fitting keeps the left edge, so the label is moved afterwards. A label 100 wide goes to
        // x 192; its bubble then runs from 177 to 310.
        shown.setFrame({kPhoneWidth - fitted.width() - kOwnLabelRightInset, fitted.y(), fitted.width(),
                        fitted.height()});
        setMark(kSentMark);
    } else {
        setMark(nullptr);
    }
    const Rect label = shown.frame();
    // The bubble reaches 15 points left, 18 right, 5 above and 40 below the label; the space below
    // holds the strip of time and mark.
    showBubble({label.x() - 15, label.y() - 5, label.width() + 33, label.height() + 45},
               own ? kOwnBubble : kPeerBubble);
    // The cell may have shown a picture before, so its file, image and taps are all given up for a
    // text row.
    thumbnailImageView_->dropPictureFile();
    thumbnailImageView_->setImage(nullptr);
    thumbnailImageView_->setHidden(true);
    thumbnailImageView_->setUserInteractionEnabled(false);
}

// The geometry is fixed: the bubble is 200 wide and 180 high whatever the picture's own
// proportions, so the row's height is known before the picture is decoded.
void Online_ChatLayout1Cell::layOutOwnPicture(const platform::Dictionary& record) {
    leftLabel_->setHidden(true);
    rightLabel_->setHidden(true);
    thumbnailImageView_->setHidden(false);
    thumbnailImageView_->setFrame({150, 25, kThumbnailSize.width, kThumbnailSize.height});
    thumbnailImageView_->setUserInteractionEnabled(true);
    const Rect picture = thumbnailImageView_->frame();
    showBubble({picture.x() - 45, picture.y() - 15, kPictureBubbleWidth, picture.height() + 60}, kOwnBubble);
    // Failure is tested first and wins over a set send flag; with neither flag the picture counts
    // as still on its way.
    if (platform::boolForKey(record, "isfailed")) {
        setMark(kFailedMark);
    } else if (platform::boolForKey(record, "send")) {
        setMark(kSentMark);
    } else {
        setMark(kSendingMark);
    }
    if (!measuresOnly_) {
        // Decoded off the main thread at the thumbnail's size, and only if the row stays in sight: a list
        // lays out rows it then scrolls past.
        thumbnailImageView_->setPictureFile(platform::stringForKey(record, "saveurl"));
    }
}

// Puts the text above the thumbnail, so all heights follow from the fitted label. A label 21 high
// puts the picture at y 46 to 166, in a bubble 211 high that starts at y 11.
void Online_ChatLayout1Cell::layOutPeerPicture(const platform::Dictionary& record) {
    leftLabel_->setText(shownChatBody(platform::stringForKey(record, "body")));
    leftLabel_->setFrame({kPeerLabelX, kLabelY, kLabelWidth, kLabelHeight});
    fitLabelSizeWithMinWidth(*leftLabel_, kMinimumTextWidth);
    leftLabel_->setHidden(false);
    rightLabel_->setHidden(true);
    const Rect label = leftLabel_->frame();
    thumbnailImageView_->setHidden(false);
    thumbnailImageView_->setFrame({110, label.height() + 25, kThumbnailSize.width, kThumbnailSize.height});
    thumbnailImageView_->setUserInteractionEnabled(true);
    const std::string address = platform::stringForKey(record, "attachment");
    // The thumbnail's frame is already set and does not depend on the picture, so measuring needs
    // neither the cached file nor the network.
    if (measuresOnly_) {
        thumbnailImageView_->dropPictureFile();
        thumbnailImageView_->setImage(nullptr);
    } else if (VornLocalManager::sharedManager().imageExists(address)) {
        // Kept from an earlier showing: decoded when the row stays in sight, as an own photo is; a file
        // that is no picture is dropped and the picture fetched again (only fetched when the file's read
        // failed for now).
        thumbnailImageView_->setPictureFile(
            VornLocalManager::imagePathForAddress(address),
            [view = thumbnailImageView_.get(), address](bool damaged) {
                if (damaged) {
                    dropDamagedCacheFile(address);
                }
                view->setNetworkImage(address, {.dimension = kThumbnailSize, .saveToLocal = true});
            });
    } else {
        // Clears what a reused cell showed, so that the picture of another message does not stand
        // here while this one is fetched.
        thumbnailImageView_->dropPictureFile();
        thumbnailImageView_->setImage(nullptr);
        thumbnailImageView_->setNetworkImage(address, {.dimension = kThumbnailSize, .saveToLocal = true});
    }
    // The bubble is never narrower than 200: a label 199 wide gives 200, one 200 wide gives 233.
    const double width = label.width() < kPictureBubbleWidth ? kPictureBubbleWidth : label.width() + 33;
    showBubble({label.x() - 15, label.y() - 5, width, label.height() + 190}, kPeerBubble);
    setMark(nullptr);
}

// A null name hides the mark. While measuring, the button's visibility still follows the name, but
// no image is looked up.
void Online_ChatLayout1Cell::setMark(const char* picture) {
    flagButton_->setBackgroundImage(picture && !measuresOnly_ ? platform::Image::named(picture) : nullptr);
    flagButton_->setHidden(picture == nullptr);
}

// The frame is set even while measuring, because setDataInfo derives the cell's height from it;
// only the image is left out.
void Online_ChatLayout1Cell::showBubble(const Rect& frame, const char* picture) {
    bgImageView_->setFrame(frame);
    bgImageView_->setImage(measuresOnly_ ? nullptr : bubblePicture(picture));
}

void Online_ChatLayout1Cell::longPressed(platform::GestureRecognizer& gesture) {
    // A long press passes through several states; acting on Began alone reports it once. The
    // delegate gets the row first, then the core id.
    if (gesture.state() == platform::GestureState::Began && delegate_ != nullptr) {
        delegate_->longPressedHandler(platform::Dictionary::array({row_, coreId_}));
    }
}

void Online_ChatLayout1Cell::pictureTapped() {
    if (delegate_ == nullptr) {
        return;
    }
    // An own picture is opened from its local file, another member's by its attachment address.
    // The choice relies on the sender test made for the record last set.
    if (own_) {
        delegate_->browseLocalDetailImage(platform::stringForKey(dataInfo(), "saveurl"));
    } else {
        delegate_->browseNetworkDetailImage(platform::stringForKey(dataInfo(), "attachment"));
    }
}

}  // namespace vorn::chat
