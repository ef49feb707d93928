// What the callout bubbles over a map's places share: a title and a detail label, a transparent touch
// button over the text, and a speech-bubble background in two stretchable halves. The bubbles size
// themselves to their texts by one of four forms and report taps to their delegates.
#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn {

// The forms of a bubble's layout: which texts it shows and how.
enum class BubbleForm { kNameAndAddress = 0, kName = 1, kAddress = 2, kOneLineEach = 3 };

// The speech-bubble background of every bubble: two stretchable halves behind everything else.
class BubbleBackground {
  public:
    static constexpr int kLeftTag = 11;
    static constexpr int kRightTag = 12;

    BubbleBackground();
    // Puts both halves behind the bubble's other views.
    void addTo(platform::View& bubble) const;
    // The halves take the left and the right half of a bubble of that size.
    void layOut(platform::Size size) const;
    const std::shared_ptr<platform::ImageView>& left() const { return left_; }
    const std::shared_ptr<platform::ImageView>& right() const { return right_; }

  private:
    std::shared_ptr<platform::ImageView> left_;
    std::shared_ptr<platform::ImageView> right_;
};

class MapBubbleView : public platform::View {
  public:
    static constexpr int kLeftBackgroundTag = BubbleBackground::kLeftTag;
    static constexpr int kRightBackgroundTag = BubbleBackground::kRightTag;

    MapBubbleView();

    std::string_view kind() const override { return "MapBubbleView"; }

    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    void setDataInfo(platform::Dictionary dataInfo) { dataInfo_ = std::move(dataInfo); }
    std::uint64_t index() const { return index_; }
    void setIndex(std::uint64_t index) { index_ = index; }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<platform::Button>& touchButton() const { return touchButton_; }
    const std::shared_ptr<platform::ImageView>& leftBackground() const { return background_.left(); }
    const std::shared_ptr<platform::ImageView>& rightBackground() const { return background_.right(); }

  protected:
    // The texts' area, measured for a form: how wide and high the bubble's content is.
    struct Content {
        double width = 0;
        double height = 0;
    };

    bool hasData() const { return dataInfo_.is_object(); }
    std::string name() const { return platform::stringForKey(dataInfo_, "name"); }
    std::string address() const { return platform::stringForKey(dataInfo_, "address"); }
    bool hidesAccessory() const { return platform::boolForKey(dataInfo_, "hiddenAccessory"); }

    // Fills the labels and places them by `form`, each text at most `widestText` wide; the measured
    // height of a text shown alone (forms 1 and 2) is at least `minTextHeight`.
    Content layOutTexts(int form, double widestText, double minTextHeight);
    // The two background halves take the left and the right half of the bubble.
    void layOutBackgrounds();
    // The bubble's size changes, its origin stays.
    void resize(double width, double height);
    // Every button's action: the tapped button is the sender.
    void addButtonAction(platform::Button& button);
    virtual void buttonTapped(platform::Button& sender) = 0;

  private:
    platform::Dictionary dataInfo_;
    std::uint64_t index_ = 0;
    BubbleBackground background_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> detailLabel_;
    std::shared_ptr<platform::Button> touchButton_;
};

// A text label of the bubbles: clear, as many lines as needed, white bold 14-point text.
std::shared_ptr<platform::Label> makeBubbleLabel();

}  // namespace vorn
