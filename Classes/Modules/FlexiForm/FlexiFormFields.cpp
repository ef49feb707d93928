#include "Classes/Modules/FlexiForm/FlexiFormFields.h"

#include <algorithm>

#include "Classes/Modules/FlexiForm/VornFlexiFormCameraView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormCheckBoxView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormDateView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormRadioView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormTextViews.h"

namespace vorn::form {

std::optional<FieldKind> fieldKindOf(const Dictionary& record) {
    const Dictionary& type = platform::valueForKey(record, "inputType");
    if (!type.is_string()) {
        return std::nullopt;
    }
    const auto found =
        std::find(kInputTypeList.begin(), kInputTypeList.end(), type.get_ref<const std::string&>());
    if (found == kInputTypeList.end()) {
        return std::nullopt;
    }
    return static_cast<FieldKind>(found - kInputTypeList.begin());
}

namespace {

std::shared_ptr<VornFlexiFormBaseView> textField(const Dictionary& record, std::int32_t position,
                                                 FieldType type) {
    auto view = VornFlexiFormFieldView::create(record, position);
    view->setFieldType(type);
    return view;
}

}  // namespace

std::shared_ptr<VornFlexiFormBaseView> makeFieldView(const Dictionary& record, FieldKind kind,
                                                     const FieldLayout& layout,
                                                     VornFlexiFormDelegate* delegate) {
    const std::int32_t position = layout.titlePositionFor(kind);
    switch (kind) {
        case kText:
            return textField(record, position, kPlainTextField);
        case kEmail:
            return textField(record, position, kEmailField);
        case kNumeral:
            return textField(record, position, kNumeralField);
        case kTextarea:
            return VornFlexiFormTextAreaView::create(record, position);
        case kDate:
        case kTime: {
            auto view = VornFlexiFormDateView::create(record, position, kind == kDate ? "date" : "time");
            view->setDelegate(delegate);
            return view;
        }
        case kCheckbox: {
            auto view = VornFlexiFormCheckBoxView::create(record, position);
            view->setDelegate(delegate);
            return view;
        }
        case kRadio: {
            auto view = VornFlexiFormRadioView::create(record, position);
            view->setDelegate(delegate);
            return view;
        }
        case kCamera: {
            auto view = VornFlexiFormCameraView::create(record, position);
            view->setDelegate(delegate);
            return view;
        }
        case kIntroButton:
        case kIntroForm:
            break;
    }
    return nullptr;
}

}  // namespace vorn::form
