// Record operations on the object model "model", whose records carry an integer `coreid`. Nothing in
// the application calls this store: the chat store reads and writes the same table with its own
// statements. It is kept complete so that a module may use records rather than statements.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Storage/ObjectGraph/CoreDataController.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn {

// Posted when the store file was replaced; the services then open it afresh.
inline constexpr const char* kDatabaseUpdatedNotification = "DATABASE_UPDATED_NOTIFICATION";

class CoreDataRootService {
  public:
    static constexpr std::string_view kModelName = "model";
    static constexpr std::string_view kIdentityKey = "coreid";

    // One per data folder.
    static CoreDataRootService& sharedService();
    CoreDataRootService();
    virtual ~CoreDataRootService() = default;
    CoreDataRootService(const CoreDataRootService&) = delete;
    CoreDataRootService& operator=(const CoreDataRootService&) = delete;

    const std::shared_ptr<CoreDataController>& dataController() const { return dataController_; }
    void reloadDatabase();

    // A new record of the entity under the next free `coreid` (the largest in use plus 1).
    std::optional<Dictionary> addModel(const Dictionary& content, std::string_view entity);
    // These need the dictionary's `coreid` ("need coreId" is logged without it).
    std::optional<Dictionary> updateModel(const Dictionary& content, std::string_view entity);
    bool removeModel(const Dictionary& content, std::string_view entity);
    std::optional<Dictionary> queryModel(const Dictionary& content, std::string_view entity);

    std::optional<Records> allModels(std::string_view entity);
    std::optional<Records> allModels(std::string_view entity, std::string_view sortBy, bool ascending);
    // Records that meet the conditions (every record for none), in `coreid` order.
    std::optional<Records> queryByCondition(const FetchConditions& conditions, std::string_view entity,
                                            bool ascending);
    bool removeObject(const Dictionary& record, std::string_view entity);

    static std::string documentPath();
    // Deletes the file when it exists; true when none is left.
    static bool removeFromPath(const std::string& path);

  protected:
    // The record's `coreid`, none (after "need coreId") when it carries none.
    static std::optional<std::int64_t> coreIdOf(const Dictionary& content);

  private:
    std::shared_ptr<CoreDataController> dataController_;
    platform::NotificationObservations observations_;
};

// Operations between two records. The model "model" declares no relationships between its entities,
// so a link is never made; the records themselves are found, added, changed or removed as asked.
class CoreDataService : public CoreDataRootService {
  public:
    static CoreDataService& sharedService();

    // Finds or adds the "one" record, then adds the "many" record; the new "many" record.
    std::optional<Dictionary> add(const Dictionary& many, std::string_view manyEntity, const Dictionary& one,
                                  std::string_view oneEntity);
    // Finds or adds both records; both, or none when either failed.
    std::optional<std::pair<Dictionary, Dictionary>> addPair(const Dictionary& first,
                                                             std::string_view firstEntity,
                                                             const Dictionary& second,
                                                             std::string_view secondEntity);
    // When both carry a `coreid` and the "one" record exists: removes or changes the "many" record.
    bool remove(const Dictionary& many, std::string_view manyEntity, const Dictionary& one,
                std::string_view oneEntity);
    std::optional<Dictionary> update(const Dictionary& many, std::string_view manyEntity,
                                     const Dictionary& one, std::string_view oneEntity);

  private:
    std::optional<Dictionary> findOrAdd(const Dictionary& content, std::string_view entity);
    bool bothExistAsOne(const Dictionary& many, const Dictionary& one, std::string_view oneEntity);
};

}  // namespace vorn
