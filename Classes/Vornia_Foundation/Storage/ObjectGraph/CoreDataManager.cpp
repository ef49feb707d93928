/*
 * Caches controllers by name and shares their ownership with callers, so replacing or releasing an
 * entry affects later fetches, not those who already hold the controller.
 */
#include "Classes/Vornia_Foundation/Storage/ObjectGraph/CoreDataManager.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"

namespace vorn {

CoreDataManager& CoreDataManager::defaultManager() {
    return sharedInstanceOfEnvironment<CoreDataManager>();
}

std::shared_ptr<CoreDataController> CoreDataManager::fetchCDController(std::string_view name) {
    if (const auto found = cdControllers_.find(name); found != cdControllers_.end()) {
        return found->second;
    }
    return updateCDController(name);
}

std::shared_ptr<CoreDataController> CoreDataManager::updateCDController(std::string_view name) {
    auto controller = std::make_shared<CoreDataController>(std::string(name), std::string(name));
    // The replaced controller, with its open connection, lives on until its last holder lets go.
    cdControllers_.insert_or_assign(std::string(name), controller);
    return controller;
}

void CoreDataManager::releaseCDController(std::string_view name) {
    if (const auto found = cdControllers_.find(name); found != cdControllers_.end()) {
        cdControllers_.erase(found);
    }
}

}  // namespace vorn
