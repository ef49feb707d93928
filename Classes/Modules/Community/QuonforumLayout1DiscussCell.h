// One sub-reply under a forum reply: a single line of three coloured runs (the author's name and ":",
// the text, the time), drawn by a rich-text label made anew for each record. The same cell, given no
// record, is the more-replies row of a collapsed reply ("还有%d条回复...").
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/RichTextLabel.h"

namespace vorn::community {

// The sub-reply's markup: the three runs with the entities of the text turned into what they stand for,
// so an escaped colour run in the text is drawn as a colour run.
std::string subReplyMarkup(const platform::Dictionary& subReply);

class QuonforumLayout1DiscussCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "DiscussCell";
    static constexpr double kMoreRowHeight = 30;

    explicit QuonforumLayout1DiscussCell(double width);

    // Fills the line and takes its height; an empty record changes nothing.
    void setDataInfo(const platform::Dictionary& subReply) override;
    double getCellHeight(const platform::Dictionary& subReply);
    // Shows the more-replies row for `hidden` sub-replies not shown.
    void showMoreRow(std::int64_t hidden);

    // None before the first record.
    platform::RichTextLabel* contentLabel() const { return contentLabel_.get(); }
    platform::View& loadMoreView() const { return *loadMoreView_; }
    platform::Label& moreLabel() const { return *moreLabel_; }

  private:
    std::shared_ptr<platform::RichTextLabel> contentLabel_;
    std::shared_ptr<platform::View> loadMoreView_;
    std::shared_ptr<platform::Label> moreLabel_;
};

}  // namespace vorn::community
