// The base of list cells: the record a cell shows, exactly as the server sent it, and the skin's
// list-row background.
#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableViewCell.h"

namespace vorn {

class VornBaseTableViewCell : public platform::TableViewCell {
  public:
    using TableViewCell::TableViewCell;

    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    // Subclasses override it to fill their views.
    virtual void setDataInfo(const platform::Dictionary& record) { dataInfo_ = record; }
    static platform::ImagePtr getCellBackgroundImage();

  private:
    platform::Dictionary dataInfo_;
};

}  // namespace vorn
