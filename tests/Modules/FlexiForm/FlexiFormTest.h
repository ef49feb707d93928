// A fixture for the form screens: the member fixture's server, project and push token, a project with a
// form tab of each layout (TabIds "60" and "61") and a second one of layout 2 ("62"), the chat store
// keeping the sent forms, and the form screens' language texts standing for their keys.
#pragma once

#include <memory>
#include <string>

#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Modules/FlexiForm/FlexiFormScreen.h"
#include "Classes/Shell/ChatFormMessages.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {

class FlexiFormTest : public MemberTest {
  protected:
    void SetUp() override {
        MemberTest::SetUp();
        chat::XMPPMessageService::initService();
        context_->setFormMessageStore(shell::makeChatFormMessageStore());
        installDescription(formDescription());
    }

    Dictionary languageTexts() const override {
        Dictionary texts = MemberTest::languageTexts();
        for (const char* key :
             {"FLEXIFORM_CHECK_WRONGFMT", "FLEXIFORM_CKECK_NOEMPTY", "WAITING_STRING",
              "UPLOAD_FAILURE_MESSAGE", "FLEXI_FORM_REPLY", "FLEXIFORM_HIDDEN", "FLEXIFORM_SHOWMORE"}) {
            texts[key] = key;
        }
        texts["FLEXIFORM_CHECK_WRONGFMT"] = "%@格式错误";
        texts["FLEXIFORM_CKECK_NOEMPTY"] = "请上传%@";
        texts["FLEXI_FORM_REPLY"] = "已回复";
        return texts;
    }

    Dictionary formDescription() const {
        Dictionary description = memberDescription();
        for (const auto& [tabId, layout] : std::vector<std::pair<std::string, std::string>>{
                 {"60", "layout1"}, {"61", "layout2"}, {"62", "layout2"}}) {
            description["dataList"].push_back({{"sysTabName", "Flexi-Form"},
                                               {"layout", layout},
                                               {"customizeId", tabId},
                                               {"data", {{"tabTitle", "预约"}}}});
        }
        return description;
    }

    static ControllerInfo formInfo(const std::string& tabId) {
        return {{"TabId", tabId}, {"Title", "预约"}, {"sysTabName", "Flexi-Form"}};
    }

    // The form screen of the class for the tab, at the root of a stack and on display.
    std::shared_ptr<form::FlexiFormScreen> showForm(
        const std::string& className, const std::string& tabId,
        const std::function<void(form::FlexiFormScreen&)>& prepare = {}) {
        auto screen = showScreen<form::FlexiFormScreen>(className, [&](form::FlexiFormScreen& shown) {
            shown.setControllerInfo(formInfo(tabId));
            if (prepare) {
                prepare(shown);
            }
        });
        screen->view();
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
        return screen;
    }

    static void storeDescription(const std::string& tabId, const Dictionary& records) {
        VornLocalManager::sharedManager().saveData(records, "Flexi-Form-" + tabId);
    }
    static Dictionary storedDescription(const std::string& tabId) {
        return VornLocalManager::sharedManager().getDataByKey("Flexi-Form-" + tabId);
    }

    static Dictionary field(std::string_view type, std::string_view label, int required = 0,
                            const Dictionary& extra = Dictionary::object()) {
        Dictionary record = {{"inputType", type}, {"inputLabel", label}, {"inputRequired", required}};
        record.update(extra);
        return record;
    }

    static chat::XMPPMessageService& store() { return chat::XMPPMessageService::sharedService(); }
};

}  // namespace vorn::testing
