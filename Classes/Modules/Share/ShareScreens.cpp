/*
 * Links five page classes and two sharers to the text names under which the registry creates them.
 */
#include "Classes/Modules/Share/ShareScreens.h"

#include "Classes/Modules/Share/Home_PageQRCodeViewController.h"
#include "Classes/Modules/Share/QRCodeScanPage.h"
#include "Classes/Modules/Share/ShareLayout1Level2ViewController.h"
#include "Classes/Modules/Share/ShareLayout1ViewController.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Library/RShareKit/SharerClasses.h"

namespace vorn {

// The names are plain text that the compiler does not compare with the classes, so renaming a
// class leaves its lookup name as it was until the text is changed as well.
void registerShareScreens(platform::ScreenRegistry& registry) {
    screens::registerScreen<ShareLayout1ViewController>(registry, "ShareLayout1ViewController");
    screens::registerScreen<ShareLayout1Level2ViewController>(registry, "ShareLayout1Level2ViewController");
    screens::registerScreen<QDScan_QRCodeLayout1ViewController>(registry,
                                                                "QDScan_QRCodeLayout1ViewController");
    screens::registerScreen<QuonQRCode_ScanLayout1ViewController>(registry,
                                                                  "QuonQRCode_ScanLayout1ViewController");
    screens::registerScreen<Home_PageQRCodeViewController>(registry, "Home_PageQRCodeViewController");
    // The microblog sharers, which other modules create by class name.
    for (const char* sharer : {"RSinaSharer", "RTencentSharer"}) {
        // The pointer is captured by value and points to a string literal, which lasts for the
        // whole program, so the factory can still use it after the loop has ended.
        registry.registerClass(sharer, [sharer] { return sharekit::createSharer(sharer); });
    }
}

}  // namespace vorn
