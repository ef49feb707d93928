#include "Classes/Modules/Message/PushMessageShare.h"

#include "Classes/Screens/PlainText.h"
#include "Classes/Screens/ShareText.h"

namespace vorn {

PushMessageShare pushMessageShare(const std::string& title, const std::string& body,
                                  const std::string& appText, const std::string& link) {
    const std::string lead = screens::plainShareText(title) + " " + screens::plainShareText(body);
    const std::string text = screens::fitShareText(lead, appText, screens::kShareTextLimit);
    if (screens::displayUnits(text + link) <= screens::kShareTextLimit) {
        return {screens::plainShareText(title), text + link};
    }
    // The message is cut, never the application's text: both it and the link follow the cut.
    return {
        screens::plainShareText(title),
        screens::fitShareText(lead, appText, screens::kShareTextLimit - screens::displayUnits(link)) + link};
}

}  // namespace vorn
