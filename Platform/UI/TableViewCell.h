// Table cells: a reuse identifier, a content view, the text and detail labels and picture of the
// platform's cell styles (made when first asked for), an accessory and the selected state.
#pragma once

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessory { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray };

class TableViewCell : public View {
  public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});

    std::string_view kind() const override { return "TableViewCell"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle style() const { return style_; }
    View& contentView() { return *contentView_; }
    Label& textLabel();
    Label& detailTextLabel();
    ImageView& imageView();
    TableViewCellAccessory accessoryType() const { return accessory_; }
    void setAccessoryType(TableViewCellAccessory accessory) { accessory_ = accessory; }
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }

    // Called before the table hands the cell out again.
    virtual void prepareForReuse() {}
    void layoutSubviews() override;

  private:
    std::string reuseIdentifier_;
    TableViewCellStyle style_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    TableViewCellAccessory accessory_ = TableViewCellAccessory::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    bool selected_ = false;
};

}  // namespace vorn::platform
