#include "Classes/Modules/Information/InformationScreenNames.h"
#include "Classes/Screens/QuonDiscussListCell.h"
#include "Classes/Screens/ReportOpening.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ScreenOperations.h"

namespace vorn::information {

void openCommentPicture(platform::ViewController& opener, const platform::Dictionary& comments, int tag) {
    const platform::Dictionary& comment =
        platform::valueAtIndex(comments, static_cast<std::size_t>(tag - QuonDiscussListCell::kTagBase));
    if (platform::isAbsent(comment)) {
        return;
    }
    screens::ScreenHandOver handOver;
    handOver.prepare = [&comment](platform::ViewController& page) {
        if (auto* receiver = dynamic_cast<DataResourceReceiver*>(&page)) {
            platform::Dictionary pictures = platform::Dictionary::array();
            pictures.push_back({{"pictureURL", platform::stringForKey(comment, "pic")}});
            receiver->setDataResource(pictures);
        }
    };
    screens::pushScreen(opener, kCommentPicture, handOver);
}

void openReport(platform::ViewController& opener, const std::string& itemId) {
    screens::openReport(opener, kReportScreen, itemId);
}

}  // namespace vorn::information
