/*
 * Fills the two registries by calling one registration function per module, so the list of modules
 * is kept here and each module decides for itself what it adds. Both functions only pass on the
 * registry they are given and keep no state of their own.
 */
#include "Classes/Shell/AllScreens.h"

#include "Classes/Modules/Chat/ChatScreens.h"
#include "Classes/Modules/Community/CommunityScreens.h"
#include "Classes/Modules/FlexiForm/FlexiFormScreens.h"
#include "Classes/Modules/Gallery/GalleryScreens.h"
#include "Classes/Modules/Home/HomeScreens.h"
#include "Classes/Modules/Information/InformationScreens.h"
#include "Classes/Modules/LinkWeb/LinkWebScreens.h"
#include "Classes/Modules/Lottery/LotteryScreens.h"
#include "Classes/Modules/Mall/MallScreens.h"
#include "Classes/Modules/Map/MapScreens.h"
#include "Classes/Modules/Member/MemberScreens.h"
#include "Classes/Modules/Merchant/MerchantScreens.h"
#include "Classes/Modules/Message/MessageScreens.h"
#include "Classes/Modules/Product/ProductScreens.h"
#include "Classes/Modules/Share/ShareScreens.h"
#include "Classes/Modules/SupplyDemand/SupplyDemandScreens.h"
#include "Classes/Shell/ShellScreens.h"

namespace vorn {

// A new module needs its include above and its call here; without the call, nothing it registers
// reaches this registry through start-up.
void registerAllScreens(platform::ScreenRegistry& registry) {
    shell::registerShellScreens(registry);
    registerHomeScreens(registry);
    registerInformationScreens(registry);
    registerMapScreens(registry);
    registerMessageScreens(registry);
    registerProductScreens(registry);
    registerMerchantScreens(registry);
    registerGalleryScreens(registry);
    registerLinkWebScreens(registry);
    registerSupplyDemandScreens(registry);
    registerMemberScreens(registry);
    registerLotteryScreens(registry);
    registerMallScreens(registry);
    registerShareScreens(registry);
    registerCommunityScreens(registry);
    registerChatScreens(registry);
    registerFlexiFormScreens(registry);
}

// Shorter than the screen list: just the product, merchant, information, supply-demand and message
// modules register cells here. A module that starts lending cells to others adds its call.
void registerAllCells(screens::CellRegistry& registry) {
    registerProductCells(registry);
    registerMerchantCells(registry);
    registerInformationCells(registry);
    registerSupplyDemandCells(registry);
    registerMessageCells(registry);
}

}  // namespace vorn
