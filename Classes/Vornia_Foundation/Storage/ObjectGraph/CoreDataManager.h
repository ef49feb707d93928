// The object-graph stacks of the run, by name: a name stands for both the model and the store.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Storage/ObjectGraph/CoreDataController.h"

namespace vorn {

class CoreDataManager {
  public:
    // One per data folder (a fresh one per test).
    static CoreDataManager& defaultManager();

    // The cached stack of that name, or a new one, cached.
    std::shared_ptr<CoreDataController> fetchCDController(std::string_view name);
    // A new stack of that name in place of the cached one.
    std::shared_ptr<CoreDataController> updateCDController(std::string_view name);
    void releaseCDController(std::string_view name);
    void cleanAll() { cdControllers_.clear(); }

  private:
    std::map<std::string, std::shared_ptr<CoreDataController>, std::less<>> cdControllers_;
};

}  // namespace vorn
