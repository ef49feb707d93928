// The console's command for the business answering a form: a reply to the newest form this device sent
// arrives as the chat connection delivers it (a chat message of kind 3 naming the form), so the chat
// store keeps it, marks the form answered and tells the form screens.
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Screens/FormMessageStore.h"
#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

constexpr std::int64_t kFormMessageKind = 3;

// The newest sent form of every form tab of the project; none when no form was sent.
std::optional<platform::Dictionary> newestSentForm() {
    const screens::ScreenContext& context = screens::ScreenContext::shared();
    screens::FormMessageStore* store = context.formMessageStore();
    if (store == nullptr || !context.dataInfo()) {
        return std::nullopt;
    }
    std::optional<platform::Dictionary> newest;
    for (const std::string& tabId :
         context.dataInfo()->getTabIdListBySysTabName("Flexi-Form").value_or(std::vector<std::string>{})) {
        for (const platform::Dictionary& form : store->loadRecentFormMessages(1, tabId)) {
            if (!newest ||
                platform::integerForKey(form, "coreid") > platform::integerForKey(*newest, "coreid")) {
                newest = form;
            }
        }
    }
    return newest;
}

}  // namespace

void Console::formreply(const ConsoleCommand& command) {
    if (platform::isBlank(command.rest)) {
        fail("formreply needs the reply's text");
        return;
    }
    const auto form = newestSentForm();
    if (!form) {
        fail("no form was sent from this device");
        return;
    }
    platform::NotificationCenter::defaultCenter().post(
        chat::kDidReceiveXMPPMessage,
        platform::Dictionary{{"mT", kFormMessageKind},
                             {"mK", platform::stringForKey(*form, "id")},
                             {"customizetabid", platform::stringForKey(*form, "customizetabid")},
                             {"body", command.rest},
                             {"senddate", platform::currentDateText()}});
    settle();
    say("the business answered form " + platform::stringForKey(*form, "id"));
}

}  // namespace vorn::runtime
