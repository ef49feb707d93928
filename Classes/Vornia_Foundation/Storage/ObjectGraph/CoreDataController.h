// One object-graph stack: an object model ("model") over a store file (Documents/"<store>.sqlite"),
// serving each entity's records as dictionaries from attribute name to value. The one model has the
// entity "ChatMessage" over the chat store's table ZCHATMESSAGE, so both see the same rows.
//
// A change is written at once. The stack keeps no unsaved changes: a transaction held open until a later
// save would lock the chat store out of the table meanwhile.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Vornia_Foundation/Storage/ObjectGraph/EntityDescription.h"
#include "Classes/Vornia_Foundation/Storage/ObjectGraph/FetchCondition.h"
#include "Platform/Storage/Database.h"

namespace vorn {

using platform::Dictionary;
using Records = std::vector<Dictionary>;

class CoreDataController {
  public:
    CoreDataController(std::string objectModel, std::string persistentStore);  // initWithModel:store:
    ~CoreDataController();
    CoreDataController(const CoreDataController&) = delete;
    CoreDataController& operator=(const CoreDataController&) = delete;

    const std::string& objectModel() const { return objectModel_; }
    const std::string& persistentStore() const { return persistentStore_; }

    // Opens the store on first use (copying the bundle's file of the store's name first when the
    // documents folder has none) and reads its entities; false, after a log line, when it cannot open.
    bool persistentStoreCoordinator();
    // The entity of that name, none when the model has no such entity or the store is not open.
    const EntityDescription* entity(std::string_view name);

    // When a record matches the conditions: none; otherwise the content stored as a new record.
    std::optional<Dictionary> saveModelObject(std::string_view entity, const Dictionary& content,
                                              const FetchConditions& conditions);
    // The first record that matches, or a new one, with the content applied.
    std::optional<Dictionary> saveOrUpdateModelObject(std::string_view entity, const Dictionary& content,
                                                      const FetchConditions& conditions);
    // The matching records, sorted by `sortBy` when it is given; none when there are none.
    std::optional<Records> getModel(std::string_view entity, const FetchConditions& conditions,
                                    std::string_view sortBy = {}, bool ascending = true);
    std::optional<Dictionary> getModelByID(std::string_view entity, std::int64_t identity);
    // -1 when the entity is unknown or the count fails.
    std::int64_t countForModel(std::string_view entity, const FetchConditions& conditions = {});
    // Deletes the record with the identity the dictionary carries; true when one was deleted.
    bool deleteModel(std::string_view entity, const Dictionary& record);
    // The identity a new record takes: the table's largest plus 1, so never one in use.
    std::optional<std::int64_t> nextIdentity(std::string_view entity);

    static std::string applicationDocumentDirectory();
    // Closes the store; the next use opens it again.
    void controllerDealloc();

  private:
    struct Assignment {
        std::vector<std::string> columns;
        platform::SqlArguments values;
    };

    const EntityDescription* knownEntity(std::string_view name);
    bool readEntities();
    // The content's keys as columns; keys that name no attribute are skipped.
    static Assignment assignmentOf(const EntityDescription& entity, const Dictionary& content);
    static std::optional<std::string> whereClause(const EntityDescription& entity,
                                                  const FetchConditions& conditions,
                                                  platform::SqlArguments& values);
    std::optional<Dictionary> insertRecord(const EntityDescription& entity, const Dictionary& content);
    std::optional<Dictionary> updateRecord(const EntityDescription& entity, std::int64_t identity,
                                           const Dictionary& content);
    Records fetch(const EntityDescription& entity, const FetchConditions& conditions, std::string_view sortBy,
                  bool ascending, bool& failed);

    std::string objectModel_;
    std::string persistentStore_;
    std::unique_ptr<platform::Database> store_;
    std::map<std::string, EntityDescription, std::less<>> entities_;
};

}  // namespace vorn
