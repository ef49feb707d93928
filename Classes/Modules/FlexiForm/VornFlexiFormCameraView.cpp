/*
 * Builds a photo field from a picture and two buttons, and passes taps on to the delegate together
 * with the view itself, so that one delegate can serve several photo fields. create makes the
 * title first and then the controls, whose places depend on the title's position. Nothing here
 * sets a photo as the value; that comes from outside through photoImageView and setSendValue.
 */
#include "Classes/Modules/FlexiForm/VornFlexiFormCameraView.h"

#include "Classes/Screens/SkinPictures.h"

namespace vorn::form {
namespace {

constexpr double kPictureSide = 52;
constexpr double kButtonHeight = 35;

}  // namespace

std::shared_ptr<VornFlexiFormCameraView> VornFlexiFormCameraView::create(const Dictionary& record,
                                                                         std::int32_t titlePosition) {
    auto view = std::make_shared<VornFlexiFormCameraView>(titlePosition);
    view->configureTitle(record);
    view->createViews();
    view->setBackgroundColor(platform::Color::clear());
    return view;
}

std::shared_ptr<platform::Button> VornFlexiFormCameraView::makeButton(const platform::Rect& frame,
                                                                      const char* title,
                                                                      const char* picture) {
    auto button = std::make_shared<platform::Button>(platform::ButtonType::Custom, frame);
    button->setTitle(title);
    button->setTitleColor(platform::Color::white());
    button->titleLabel().setFont(platform::Font::systemFont(14));
    button->setBackgroundImage(screens::skinImage(picture));
    return button;
}

void VornFlexiFormCameraView::createViews() {
    const double width = bounds().width();
    std::shared_ptr<platform::View> area;
    const char* buttonPicture = "flexi-photo-btn-01.png";
    double buttonY = 0;
    // Starting values for a title at the left: the area spans the full width, so the picture
    // begins at 80 to clear the title's column.
    double pictureX = 80;
    double pictureY = 0;
    if (titlePosition() == kTitleLeft) {
        area = std::make_shared<platform::View>(platform::Rect{0, 0, width, kPictureSide});
        setHeight(52);
    } else {
        // The grey box of 54 leaves a border of 1 round the picture of 52, and 9.5 centres the
        // buttons of 35 in it. The view's height of 85 is the box's top at 31 plus 54.
        area = std::make_shared<platform::View>(platform::Rect{10, 31, width - 20, 54});
        area->setBackgroundColor(inputGrey());
        buttonPicture = "flexi-photo-btn-02.png";
        buttonY = 9.5;
        pictureX = 1;
        pictureY = 1;
        setHeight(85);
    }
    photoImageView_ =
        std::make_shared<platform::ImageView>(platform::Rect{pictureX, pictureY, kPictureSide, kPictureSide});
    photoImageView_->setImage(screens::skinImage("no-img.png"));
    const double buttonsX = pictureX + kPictureSide + 5;
    // The two buttons share what remains right of the picture, less 5 at the end. Beside the title
    // that is (320 - 137 - 5) / 2 = 89 each, in the grey box (300 - 58 - 5) / 2 = 118.5.
    const double buttonWidth = (area->bounds().width() - buttonsX - 5) / 2;
    takeButton_ = makeButton({buttonsX, buttonY, buttonWidth, kButtonHeight}, "拍照", buttonPicture);
    uploadButton_ =
        makeButton({buttonsX + buttonWidth, buttonY, buttonWidth, kButtonHeight}, "本地上传", buttonPicture);
    takeButton_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control&) {
        // The delegate is looked up at the tap, so it may be set, changed or cleared after the
        // view is built.
        if (delegate_ != nullptr) {
            delegate_->excuteTakePhotoAction(*this);
        }
    });
    uploadButton_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control&) {
        if (delegate_ != nullptr) {
            delegate_->excuteUploadPhotoAction(*this);
        }
    });
    area->addSubview(photoImageView_);
    area->addSubview(takeButton_);
    area->addSubview(uploadButton_);
    addSubview(area);
}

void VornFlexiFormCameraView::resetView() {
    photoImageView_->setImage(screens::skinImage("no-img.png"));
    sendValue_ = " ";
}

}  // namespace vorn::form
