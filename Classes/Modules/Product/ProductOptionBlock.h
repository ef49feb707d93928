// One block of the product detail's choice area: a caption ("颜色", "尺寸") over the product's options in
// rows of three, each a framed label under a transparent button. Exactly one option is drawn chosen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace vorn::product {

class ProductOptionBlock {
  public:
    // Options carry their index plus this as tag, on the label and on its button.
    static constexpr int kTagBase = 100;

    // `onChoose` hears the tag of the tapped option's button. The first option starts chosen.
    ProductOptionBlock(const std::string& caption, const std::vector<std::string>& options, double top,
                       std::function<void(int tag)> onChoose);

    const std::shared_ptr<platform::View>& view() const { return view_; }
    // The option labels in the order of the options.
    const std::vector<std::shared_ptr<platform::Label>>& labels() const { return labels_; }
    // Draws the option of `tag` chosen and every other one not.
    void markChosen(int tag);

  private:
    std::shared_ptr<platform::View> view_;
    std::vector<std::shared_ptr<platform::Label>> labels_;
};

// The options of a comma-separated record text; none for a missing or blank one.
std::vector<std::string> optionsOf(const std::string& text);

}  // namespace vorn::product
