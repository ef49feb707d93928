// The row of an information article, in both forms of the module: the title, the summary made plain
// and fitted in height to its text (never taller than its place in the row), and the thumbnail loaded
// local-first, all in a thin white frame. The second form's row adds the date.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornBorderImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::information {

class InformationArticleCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kRowHeight = 91;

    void setDataInfo(const platform::Dictionary& record) override;

    platform::Label& label1() const { return *label1_; }
    platform::Label& label2() const { return *label2_; }
    VornBorderImageView& thumbnailImageView() const { return *thumbnailImageView_; }

  protected:
    // `summaryHeight`: the summary's place in the row, which its fitted height never passes.
    explicit InformationArticleCell(double summaryHeight);

  private:
    double summaryHeight_;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<platform::Label> label2_;
    std::shared_ptr<VornBorderImageView> thumbnailImageView_;
};

// The first form's article row.
class QuonPhoto_H_Info_Tab_Level2Layout2Cell : public InformationArticleCell {
  public:
    QuonPhoto_H_Info_Tab_Level2Layout2Cell();
};

// The second form's article row, with the date under the summary.
class Photo_Info_Tab_Level2Layout2Cell : public InformationArticleCell {
  public:
    Photo_Info_Tab_Level2Layout2Cell();

    void setDataInfo(const platform::Dictionary& record) override;

    platform::Label& label3() const { return *label3_; }

  private:
    std::shared_ptr<platform::Label> label3_;
};

}  // namespace vorn::information
