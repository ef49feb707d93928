// The product-category screens: the categories of the product-list tab as a grid of three per row, each
// a picture and a name over a button that opens the next screen for that category; the rows are built
// as they come near sight. The two levels
// differ only in their request, their button tags and what a tap opens (CategoryScreens.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Screens/RowsInSight.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class CategoryGridViewController : public VornBaseViewController {
  public:
    static constexpr double kRowHeight = 96;
    static constexpr double kRowWidth = 320;

    // Sizes the grid's scroll view to the screen less its margins and blackens the no-data text.
    void initView();
    // Sends the category request.
    void initData();
    // Builds the grid from the last reply, in place of the one shown.
    void refreshView();
    // A category button: opens the next screen for the category of its tag.
    void buttonAction(platform::Button& sender);

    const platform::Dictionary& datalist() const { return datalist_; }
    const std::shared_ptr<platform::ScrollView>& contentScrollView() const { return contentScrollView_; }
    bool isRequesting() const { return requesting_; }

    void loadView() override;
    void viewDidLoad() override;

  protected:
    struct Level {
        const char* action;
        int tagBase;
        // The failure alert shows only while nothing is listed.
        bool alertsOnlyWhenEmpty;
    };
    explicit CategoryGridViewController(Level level) : level_(level) {}

    // The request's parameters besides "customizeTabId".
    virtual void addParameters(platform::Dictionary& /*params*/) const {}
    // The screen a tap on the category opens, handed the category; pushed by the caller.
    virtual std::shared_ptr<platform::ViewController> nextScreen(
        const platform::Dictionary& category) const = 0;

  private:
    void didReceive(const platform::Dictionary& reply);
    void didFail();
    void clearGrid();
    void addToGrid(std::shared_ptr<platform::View> view);
    // The views of one row of three categories and the line under it.
    screens::RowsInSight::RowViews makeRow(std::size_t row, double top);

    const Level level_;
    platform::Dictionary datalist_ = platform::Dictionary::array();
    bool requesting_ = false;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    // The column lines, the length of the whole grid.
    std::vector<std::shared_ptr<platform::View>> gridViews_;
    std::unique_ptr<screens::RowsInSight> rows_;
};

}  // namespace vorn
