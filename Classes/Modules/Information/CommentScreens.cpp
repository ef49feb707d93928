#include "Classes/Modules/Information/InformationScreenNames.h"
#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/QuonDiscussListCell.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

namespace vorn::information {
namespace {

ControllerInfo controllerInfoOf(const platform::ViewController& screen) {
    const auto* base = dynamic_cast<const VornBaseViewController*>(&screen);
    return base ? base->controllerInfo() : ControllerInfo::object();
}

}  // namespace

void openReport(platform::ViewController& opener, const std::string& itemId) {
    if (!screens::requireMember()) {
        return;
    }
    screens::ScreenHandOver handOver;
    handOver.controllerInfo = controllerInfoOf(opener);
    handOver.prepare = [&itemId](platform::ViewController& report) {
        if (auto* receiver = dynamic_cast<ReportReceiver*>(&report)) {
            receiver->setCommentId(itemId);
            if (const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
                receiver->setMemberId(*member);
            }
        }
    };
    screens::pushScreen(opener, kReportScreen, handOver);
}

}  // namespace vorn::information
