/*
 * Gates the report screen behind membership, then packs what the screen needs into a hand-over and
 * pushes it by class name.
 */
#include "Classes/Screens/ReportOpening.h"

#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

namespace vorn::screens {

void openReport(platform::ViewController& opener, std::string_view reportClass, const std::string& itemId,
                std::optional<std::string> title) {
    if (!requireMember()) {
        return;
    }
    ScreenHandOver handOver;
    handOver.title = std::move(title);
    // An opener of another type has no controller info to give, so that field keeps its default.
    if (const auto* base = dynamic_cast<const VornBaseViewController*>(&opener)) {
        handOver.controllerInfo = base->controllerInfo();
    }
    // The item id is captured by reference, so this callback must not run after the caller's
    // string is gone.
    handOver.prepare = [&itemId](platform::ViewController& report) {
        if (auto* receiver = dynamic_cast<ReportReceiver*>(&report)) {
            receiver->setCommentId(itemId);
            if (const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
                receiver->setMemberId(*member);
            }
        }
    };
    pushScreen(opener, reportClass, handOver);
}

}  // namespace vorn::screens
