/*
 * Opens the report screen for the module's comment lists by passing this module's own report
 * screen name to the shared opener.
 */
#include "Classes/Modules/Information/InformationScreenNames.h"
#include "Classes/Screens/QuonDiscussListCell.h"
#include "Classes/Screens/ReportOpening.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ScreenOperations.h"

namespace vorn::information {

void openReport(platform::ViewController& opener, const std::string& itemId) {
    screens::openReport(opener, kReportScreen, itemId);
}

}  // namespace vorn::information
