/*
 * Offers record operations keyed by `coreid` and passes them to the shared controller, adding the
 * rules about identities on the way. New records get their identity from the table, while changes
 * and removals first require an existing one. The derived service builds its two-record operations
 * from these, one step after another without a common transaction, so a step that succeeded stays
 * stored when a later one fails.
 */
#include "Classes/Vornia_Foundation/Storage/ObjectGraph/CoreDataRootService.h"

#include "Classes/Vornia_Foundation/Storage/ObjectGraph/CoreDataManager.h"
#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"

namespace vorn {

using Comparison = FetchCondition::Comparison;

CoreDataRootService& CoreDataRootService::sharedService() {
    return sharedInstanceOfEnvironment<CoreDataRootService>();
}

CoreDataRootService::CoreDataRootService()
    : dataController_(CoreDataManager::defaultManager().fetchCDController(kModelName)) {
    // The handler captures this, so the observation is kept as a member alongside the controller
    // it replaces.
    observations_.observe(kDatabaseUpdatedNotification,
                          [this](const platform::Notification&) { reloadDatabase(); });
}

void CoreDataRootService::reloadDatabase() {
    // A fetch would return the cached controller, whose connection still belongs to the earlier
    // file; only a new one opens the file now in place.
    dataController_ = CoreDataManager::defaultManager().updateCDController(kModelName);
    // Opens the store right away. The result can be ignored, because the controller tries again at
    // its next use.
    dataController_->persistentStoreCoordinator();
}

std::optional<std::int64_t> CoreDataRootService::coreIdOf(const Dictionary& content) {
    const Dictionary& coreId = platform::valueForKey(content, kIdentityKey);
    if (platform::isAbsent(coreId)) {
        platform::logLine("need coreId");
        return std::nullopt;
    }
    return platform::integerValue(coreId);
}

// Picks the identity itself: a `coreid` in the content is overwritten, and content that is not an
// object becomes a record with nothing but its identity.
std::optional<Dictionary> CoreDataRootService::addModel(const Dictionary& content, std::string_view entity) {
    const auto next = dataController_->nextIdentity(entity);
    if (!next) {
        return std::nullopt;
    }
    Dictionary record = content.is_object() ? content : Dictionary::object();
    record[std::string(kIdentityKey)] = *next;
    // With 7 as the largest `coreid` the condition asks for 8, which no record has, so this call
    // takes the insert path.
    return dataController_->saveOrUpdateModelObject(entity, record,
                                                    {{std::string(kIdentityKey), Comparison::Equal, *next}});
}

std::optional<Dictionary> CoreDataRootService::updateModel(const Dictionary& content,
                                                           std::string_view entity) {
    const auto coreId = coreIdOf(content);
    // Without this check the call below would insert a record for an unknown `coreid`; an update
    // must not create one.
    if (!coreId || !dataController_->getModelByID(entity, *coreId)) {
        return std::nullopt;
    }
    return dataController_->saveOrUpdateModelObject(
        entity, content, {{std::string(kIdentityKey), Comparison::Equal, *coreId}});
}

bool CoreDataRootService::removeModel(const Dictionary& content, std::string_view entity) {
    // The `coreid` test comes first, so a dictionary without one is turned away before the store
    // is used.
    return coreIdOf(content) && dataController_->deleteModel(entity, content);
}

std::optional<Dictionary> CoreDataRootService::queryModel(const Dictionary& content,
                                                          std::string_view entity) {
    const auto coreId = coreIdOf(content);
    return coreId ? dataController_->getModelByID(entity, *coreId) : std::nullopt;
}

std::optional<Records> CoreDataRootService::allModels(std::string_view entity) {
    return dataController_->getModel(entity, {});
}

std::optional<Records> CoreDataRootService::allModels(std::string_view entity, std::string_view sortBy,
                                                      bool ascending) {
    return dataController_->getModel(entity, {}, sortBy, ascending);
}

std::optional<Records> CoreDataRootService::queryByCondition(const FetchConditions& conditions,
                                                             std::string_view entity, bool ascending) {
    // The empty sort key makes the controller order by identity; `ascending` only sets the
    // direction.
    return dataController_->getModel(entity, conditions, {}, ascending);
}

bool CoreDataRootService::removeObject(const Dictionary& record, std::string_view entity) {
    return dataController_->deleteModel(entity, record);
}

std::string CoreDataRootService::documentPath() {
    return CoreDataController::applicationDocumentDirectory();
}

bool CoreDataRootService::removeFromPath(const std::string& path) {
    const auto& files = platform::FileManager::defaultManager();
    // A path with no file already meets the goal, so it counts as success and removal is not
    // attempted.
    return !files.fileExists(path) || files.removeItem(path);
}

CoreDataService& CoreDataService::sharedService() {
    return sharedInstanceOfEnvironment<CoreDataService>();
}

// A `coreid` that matches nothing is not kept: when 12 is asked for and the largest in use is 7,
// the record is added under 8. Callers must read the identity from the result.
std::optional<Dictionary> CoreDataService::findOrAdd(const Dictionary& content, std::string_view entity) {
    if (!platform::isAbsent(platform::valueForKey(content, kIdentityKey))) {
        if (auto found = queryModel(content, entity)) {
            return found;
        }
    }
    return addModel(content, entity);
}

std::optional<Dictionary> CoreDataService::add(const Dictionary& many, std::string_view manyEntity,
                                               const Dictionary& one, std::string_view oneEntity) {
    // The "one" record is settled first, so no "many" record is added when it cannot be found or
    // stored. If adding the "many" record fails, a newly added "one" record remains.
    if (!findOrAdd(one, oneEntity)) {
        return std::nullopt;
    }
    return addModel(many, manyEntity);
}

std::optional<std::pair<Dictionary, Dictionary>> CoreDataService::addPair(const Dictionary& first,
                                                                          std::string_view firstEntity,
                                                                          const Dictionary& second,
                                                                          std::string_view secondEntity) {
    auto firstRecord = findOrAdd(first, firstEntity);
    // The second record is attempted only after the first succeeded, so testing secondRecord alone
    // covers both. A first record added here stays when the second fails.
    auto secondRecord = firstRecord ? findOrAdd(second, secondEntity) : std::nullopt;
    if (!secondRecord) {
        return std::nullopt;
    }
    return std::pair(std::move(*firstRecord), std::move(*secondRecord));
}

// For the "many" record only the presence of a `coreid` is checked; whether it exists is found out
// by the removal or update that follows.
bool CoreDataService::bothExistAsOne(const Dictionary& many, const Dictionary& one,
                                     std::string_view oneEntity) {
    return coreIdOf(many) && coreIdOf(one) && queryModel(one, oneEntity);
}

bool CoreDataService::remove(const Dictionary& many, std::string_view manyEntity, const Dictionary& one,
                             std::string_view oneEntity) {
    // The "one" record is a precondition and is left untouched; only the "many" record is deleted.
    return bothExistAsOne(many, one, oneEntity) && removeModel(many, manyEntity);
}

std::optional<Dictionary> CoreDataService::update(const Dictionary& many, std::string_view manyEntity,
                                                  const Dictionary& one, std::string_view oneEntity) {
    if (!bothExistAsOne(many, one, oneEntity)) {
        return std::nullopt;
    }
    // Gives none when the "many" record does not exist, since updateModel looks it up before
    // writing.
    return updateModel(many, manyEntity);
}

}  // namespace vorn
