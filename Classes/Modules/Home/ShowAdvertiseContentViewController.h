// The page of a text advertisement: the advertisement's HTML text in a web view filling the page. Every
// appearance loads the text again and announces a full-height page; every disappearance ends that.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/WebView.h"

namespace vorn {

class ShowAdvertiseContentViewController : public VornBaseViewController {
  public:
    void setAdvertiseContent(std::string content) { advertiseContent_ = std::move(content); }
    const std::string& advertiseContent() const { return advertiseContent_; }
    const std::shared_ptr<platform::WebView>& contentWebView() const { return contentWebView_; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  private:
    std::string advertiseContent_;
    std::shared_ptr<platform::WebView> contentWebView_;
};

}  // namespace vorn
