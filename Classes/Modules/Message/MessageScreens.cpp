/*
 * Ties class names to factories, so that the module's lists, details and row cells can be created
 * from a string. Each factory returns a new object when it is called.
 */
#include "Classes/Modules/Message/MessageScreens.h"

#include "Classes/Modules/Message/LongPushLayout1DetailLayout1ViewController.h"
#include "Classes/Modules/Message/LongPushLayout1ViewController.h"
#include "Classes/Modules/Message/Message_CenterLayout1DetailLayout1ViewController.h"
#include "Classes/Modules/Message/Message_CenterLayout1ViewController.h"
#include "Classes/Modules/Message/PushMessageCell.h"

namespace vorn {

// The names repeat the strings that listClassName() and detailClassName() return in the list
// classes. Change both together, since the compiler does not compare them.
void registerMessageScreens(platform::ScreenRegistry& registry) {
    registry.registerClass("Message_CenterLayout1ViewController",
                           [] { return std::make_shared<Message_CenterLayout1ViewController>(); });
    registry.registerClass("Message_CenterLayout1DetailLayout1ViewController", [] {
        return std::make_shared<Message_CenterLayout1DetailLayout1ViewController>();
    });
    registry.registerClass("LongPushLayout1ViewController",
                           [] { return std::make_shared<LongPushLayout1ViewController>(); });
    registry.registerClass("LongPushLayout1DetailLayout1ViewController",
                           [] { return std::make_shared<LongPushLayout1DetailLayout1ViewController>(); });
}

// The cell names follow from the list names: "LongPushLayout1ViewController" leads to
// "LongPushLayout1Cell". Renaming a list therefore means renaming its cell here too.
void registerMessageCells(screens::CellRegistry& registry) {
    registry.registerClass("Message_CenterLayout1Cell",
                           [] { return std::make_shared<Message_CenterLayout1Cell>(); });
    registry.registerClass("LongPushLayout1Cell", [] { return std::make_shared<LongPushLayout1Cell>(); });
}

}  // namespace vorn
