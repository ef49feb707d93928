// The rows of a sent form's detail: one pair of the form (its title, then its value as text or, for the
// address of a picture sent with the form, the picture kept on the device), and one reply of the business
// (its text and its date).
#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::form {

class FormContentViewDelegate {
  public:
    virtual ~FormContentViewDelegate() = default;
    // A picture of the form was tapped; its local file.
    virtual void FormContentViewImageAction(const std::string& imagePath) = 0;
};

// Whether a value names a picture sent with a form: "http" or "HTTP" first, ".png", ".PNG", ".jpg" or
// ".JPG" last, blanks round it aside.
bool isFormPictureValue(std::string_view value);
// Where the device keeps the picture of such a value; none when its address gives no usable file name.
std::optional<std::string> localPicturePath(std::string_view value);

class FormContentView final : public platform::View {
  public:
    // The size a picture whose file is gone stands in.
    static constexpr double kPictureWidth = 160;
    // The button over a picture carries this tag, so that a person at the console can reach it.
    static constexpr int kPictureButtonTag = 950;

    // The row of one "title : value" segment; only the frame's origin and width count.
    FormContentView(const platform::Rect& frame, const std::string& segment);

    bool showingImageView() const { return isShowImage_; }
    void setDelegate(FormContentViewDelegate* delegate) { delegate_ = delegate; }
    void showImageAction();

    platform::Label& titleLabel() const { return *titleLabel_; }
    platform::Label* valueLabel() const { return valueLabel_.get(); }
    platform::ImageView* contentImageView() const { return contentImageView_.get(); }
    platform::Button* imageButton() const { return imageButton_.get(); }
    const std::string& imagePath() const { return imagePath_; }

  private:
    // The content's height.
    double showPicture(const std::string& path, double x);
    double showValue(const std::string& value, double x);

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
    std::shared_ptr<platform::ImageView> contentImageView_;
    std::shared_ptr<platform::Button> imageButton_;
    std::string imagePath_;
    bool isShowImage_ = false;
    FormContentViewDelegate* delegate_ = nullptr;
};

class FormReceiveView final : public platform::View {
  public:
    FormReceiveView(const platform::Rect& frame, const platform::Dictionary& reply);

    platform::Label& contentLabel() const { return *contentLabel_; }
    platform::Label& dateLabel() const { return *dateLabel_; }

  private:
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Label> dateLabel_;
};

}  // namespace vorn::form
