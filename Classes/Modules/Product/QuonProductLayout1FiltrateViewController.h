// The end of a product category path: the category's attributes, each a row that opens to show its
// values ("全部" first). One value is chosen per attribute; confirm hands the choice to the product list
// ("QUON_PRODUCTLIST_REFRESH_NOTIFICATION") and goes back to it, or opens one. A category without
// attributes is handed over at once. Rows and value buttons are kept by index, however many there are.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::product {

class QuonProductLayout1FiltrateViewController : public VornBaseViewController, public FilterDataReceiver {
  public:
    static constexpr double kRowHeight = 44;
    static constexpr double kValueWidth = 160;
    static constexpr double kBottomBarHeight = 56;
    static constexpr int kSureTag = 200;
    static constexpr int kCancelTag = 201;
    static constexpr const char* kAllValue = "全部";

    ~QuonProductLayout1FiltrateViewController() override;

    void setData(const platform::Dictionary& category) override { data_ = category; }
    const platform::Dictionary& data() const { return data_; }
    const platform::Dictionary& datalist() const { return datalist_; }

    // The values of attribute `index` ("全部" and its own), none past the end.
    std::optional<std::vector<std::string>> getAttributeValueArrayByIndex(std::size_t index) const;
    // What is chosen for each attribute, in order.
    std::vector<std::string> chosenValues() const;
    bool isOpen(std::size_t attribute) const { return rows_.at(attribute).open; }
    std::size_t rowCount() const { return rows_.size(); }
    platform::Button& headerButton(std::size_t attribute) const { return *rows_.at(attribute).header; }
    platform::Button& valueButton(std::size_t attribute, std::size_t value) const {
        return *rows_.at(attribute).values.at(value);
    }
    platform::View& rowView(std::size_t attribute) const { return *rows_.at(attribute).container; }
    platform::ScrollView& contentScrollView() const { return *contentScrollView_; }
    platform::Button& sureButton() const { return *sureButton_; }
    platform::Button& cancelButton() const { return *cancelButton_; }

    // A header tap: the row opens, or closes when it was open.
    void headerTapped(std::size_t attribute);
    // A value tap: it becomes the attribute's choice and the row closes.
    void valueTapped(std::size_t attribute, std::size_t value);
    void searchProductListByAttribute();
    void searchProductListBySmallCode();
    // The shell leaves a product list this page opened at once: the page goes too.
    void noExitProductAttribute();

    void loadView() override;
    void viewDidLoad() override;

  private:
    struct AttributeRow {
        std::shared_ptr<platform::View> container;
        std::shared_ptr<platform::Button> header;
        std::shared_ptr<platform::Button> arrow;
        std::shared_ptr<platform::Label> chosen;
        std::shared_ptr<platform::View> panel;
        std::vector<std::shared_ptr<platform::Button>> values;
        bool open = false;
    };

    void initView();
    void initData();
    void refreshView();
    AttributeRow makeRow(std::size_t attribute, const std::vector<std::string>& values);
    // Every row's height and place in one animation of 0.5 s, and the page's content size.
    void layOutRows();
    void handOver(const platform::Dictionary& payload);
    std::string productTabId() const;

    platform::Dictionary data_ = platform::Dictionary::object();
    platform::Dictionary datalist_ = platform::Dictionary::array();
    std::vector<AttributeRow> rows_;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<platform::View> bottemView_;
    std::shared_ptr<platform::Button> sureButton_;
    std::shared_ptr<platform::Button> cancelButton_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::product
