// The warning laid over the whole window when products of an order are no longer sold: a white box
// listing their names under "以下商品已下架,请更新购物车", and a button "返回购物车" that closes it.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"

namespace vorn::mall {

class MicroMallNoOrderWarnViewDelegate {
  public:
    virtual ~MicroMallNoOrderWarnViewDelegate() = default;
    virtual void microMallNoOrderWarnViewDismiss() = 0;
};

class MicroMallNoOrderWarnView : public platform::View,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
  public:
    static constexpr double kFadeSeconds = 0.3;

    MicroMallNoOrderWarnView();
    ~MicroMallNoOrderWarnView() override;

    std::string_view kind() const override { return "MicroMallNoOrderWarnView"; }

    // Appends the lines (none adds nothing) and sizes the box to them.
    void setDataSource(const std::vector<VornCartItem>& lines);
    // Not owned.
    void setDelegate(MicroMallNoOrderWarnViewDelegate* delegate) { delegate_ = delegate; }
    // Fades in over the key window.
    void show();
    // Tells the delegate, then goes at once.
    void dismiss();

    const std::vector<VornCartItem>& lines() const { return lines_; }
    platform::View& box() const { return *box_; }
    platform::TableView& list() const { return *list_; }
    platform::Button& backButton() const { return *backButton_; }

    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;

  private:
    void layOut();

    std::vector<VornCartItem> lines_;
    MicroMallNoOrderWarnViewDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::View> box_;
    std::shared_ptr<platform::TableView> list_;
    std::shared_ptr<platform::View> line_;
    std::shared_ptr<platform::Button> backButton_;
};

}  // namespace vorn::mall
