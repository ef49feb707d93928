#include "Classes/Screens/ScreenOpening.h"

#include "Classes/Screens/EntryScreens.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Library/RShareKit/RSharerActionSheet.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::screens {

std::shared_ptr<platform::ViewController> pushScreen(platform::ViewController& opener,
                                                     std::string_view className,
                                                     const ScreenHandOver& handOver) {
    platform::NavigationController* navigation = opener.navigationController();
    if (navigation == nullptr) {
        return nullptr;
    }
    auto screen = createScreenOrPlaceholder(className, handOver.title.value_or(""));
    if (auto* receiver = dynamic_cast<DataInfoReceiver*>(screen.get()); receiver && handOver.dataInfo) {
        receiver->setDataInfo(*handOver.dataInfo);
    }
    if (handOver.controllerInfo) {
        sendControllerInfo(*screen, *handOver.controllerInfo);
    }
    if (handOver.title) {
        screen->setTitle(*handOver.title);
    }
    if (handOver.prepare) {
        handOver.prepare(*screen);
    }
    navigation->pushViewController(screen, true);
    return screen;
}

void presentShareMenu(platform::ViewController& sharer, const ShareItem& item) {
    sharekit::RSharerActionSheet::defaultActionSheet().show(
        sharekit::RShareItem::itemWith(item.title, item.body, item.image, item.params), &sharer);
}

}  // namespace vorn::screens
