// The team module's list: the business's people page by page, each with picture, name, job title and
// e-mail address, and a call button for those with a telephone number. The first page is kept for
// display when the server cannot be reached.
#pragma once

#include <memory>

#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornBorderImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace vorn::merchant {

class About_TeamLayout1Cell : public VornBaseTableViewCell {
  public:
    static constexpr double kRowHeight = 91;

    About_TeamLayout1Cell();

    std::string_view kind() const override { return "About_TeamLayout1Cell"; }
    void setDataInfo(const platform::Dictionary& member) override;
    // Dials the member's number; nothing for a missing or blank one.
    void contactButtonAction();

    VornBorderImageView& thumbnailImageView() const { return *thumbnailImageView_; }
    platform::Label& label1() const { return *label1_; }
    platform::Label& label2() const { return *label2_; }
    platform::Label& label3() const { return *label3_; }
    platform::Button& contactButton() const { return *contactButton_; }

  private:
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<VornBorderImageView> thumbnailImageView_;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<platform::Label> label2_;
    std::shared_ptr<platform::Label> label3_;
    std::shared_ptr<platform::Button> contactButton_;
};

class About_TeamLayout1ViewController : public screens::PagedListScreen {
  public:
    About_TeamLayout1ViewController();

    void initData(bool fresh) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return About_TeamLayout1Cell::kRowHeight;
    }

    void viewDidLoad() override;

  private:
    std::string tabIdText() const;
};

}  // namespace vorn::merchant
