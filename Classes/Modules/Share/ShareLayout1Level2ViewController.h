// A share text editor with a counter of display units against the limit (110 with a share picture, 140
// without). Typing stops being accepted once the text is over the limit; deleting always is. No screen of
// the application opens it yet.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/TextInput.h"

namespace vorn {

class ShareLayout1Level2ViewController : public VornBaseViewController, public platform::TextInputDelegate {
  public:
    void setShareContent(std::string content) { shareContent_ = std::move(content); }
    const std::string& shareContent() const { return shareContent_; }
    void setTabName(std::string name) { tabName_ = std::move(name); }
    const std::string& tabName() const { return tabName_; }
    void setShareImage(platform::ImagePtr image) { shareImage_ = std::move(image); }
    const platform::ImagePtr& shareImage() const { return shareImage_; }
    void setShareType(int type) { shareType_ = type; }
    int shareType() const { return shareType_; }

    void loadView() override;
    void viewDidLoad() override;
    void initView();
    void doneButtonAction();
    // Takes no action.
    void shareButtonAction() {}

    bool shouldChangeText(platform::TextInput& input, std::size_t start, std::size_t length,
                          std::string_view replacement) override;

    int maxCount() const { return maxCount_; }
    const std::shared_ptr<platform::TextView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::View>& textBgView() const { return textBgView_; }

  private:
    void showCount(std::int64_t count);

    std::string shareContent_;
    std::string tabName_;
    platform::ImagePtr shareImage_;
    int shareType_ = 0;
    int maxCount_ = 140;
    std::shared_ptr<platform::View> textBgView_;
    std::shared_ptr<platform::TextView> contentView_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<VornImageView> shareImageView_;
};

}  // namespace vorn
