/*
 * Turns operations on records, given as dictionaries, into SQL over one SQLite connection that
 * opens on first use. Each record operation first resolves its entity through knownEntity, which
 * opens the store, creates the model's tables and reads their columns; an entity that is found
 * therefore also means that store_ is open. Attribute keys become columns through that entity,
 * values are bound as parameters, and a key that names no column never reaches the statement text.
 * Inserts and updates end by reading the record back, so callers get the stored row rather than
 * their own input.
 */
#include "Classes/Vornia_Foundation/Storage/ObjectGraph/CoreDataController.h"

#include <array>
#include <cctype>

#include "Classes/Vornia_Foundation/Storage/ChatMessageTable.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

using platform::FileManager;
using platform::logFormat;

namespace {

// One row per entity, matched to a controller by exact model name. The table name is formatted
// into createStatement, and identityKey is an attribute key, not a column name.
struct ModelEntity {
    std::string_view model;
    std::string_view entity;
    std::string_view table;
    const char* createStatement;
    std::string_view identityKey;
};

// The entities of every object model the application ships.
constexpr std::array kModelEntities = {ModelEntity{"model", "ChatMessage", ChatMessageTable::kName,
                                                   ChatMessageTable::kCreateStatement, "coreid"}};

// In the order of FetchCondition::Comparison.
constexpr std::array<const char*, 7> kComparisonTexts = {"=", "!=", "<", "<=", ">", ">=", "LIKE"};

// Uses the enumerator's value as the index, without a bounds check: a comparison added to the enum
// needs its text at the same position in the array.
const char* comparisonText(FetchCondition::Comparison comparison) {
    return kComparisonTexts[static_cast<std::size_t>(comparison)];
}

// A record key given in its setter form, "setBody:", names the attribute "body".
std::string attributeKey(std::string_view key) {
    if (!key.ends_with(':')) {
        return std::string(key);
    }
    std::string name(key.substr(0, key.size() - 1));
    // For "setBody:" the colon is already gone, "set" is cut from "setBody" and "Body" becomes
    // "body"; a plain "body:" just loses its colon. The length test keeps the bare name "set"
    // whole, so name[0] below always exists.
    if (name.size() > 3 && name.starts_with("set")) {
        name = name.substr(3);
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    return name;
}

// Reads the result to its end into memory, so callers hold plain records and no open cursor.
Records recordsOf(platform::ResultSet rows) {
    Records records;
    while (rows.next()) {
        records.push_back(ChatMessageTable::recordFromRow(rows.rowDictionary()));
    }
    return records;
}

}  // namespace

// Only stores the names; the file is not touched until an operation needs the store.
CoreDataController::CoreDataController(std::string objectModel, std::string persistentStore)
    : objectModel_(std::move(objectModel)), persistentStore_(std::move(persistentStore)) {}

CoreDataController::~CoreDataController() = default;

std::string CoreDataController::applicationDocumentDirectory() {
    return FileManager::defaultManager().documentsDirectory();
}

// Safe to call before every operation: once the store is open it returns at once. After a failure
// store_ is null again, so the next call repeats the whole attempt.
bool CoreDataController::persistentStoreCoordinator() {
    if (store_) {
        return true;
    }
    const FileManager& files = FileManager::defaultManager();
    const std::string path =
        platform::appendingPathComponent(applicationDocumentDirectory(), persistentStore_ + ".sqlite");
    // This has to come before opening, because SQLite creates an empty file for a missing one, and
    // from then on the bundle's file would no longer be copied.
    if (!files.fileExists(path)) {
        if (const auto shipped = platform::Bundle::mainBundle().pathForResource(persistentStore_, "sqlite")) {
            files.copyItem(*shipped, path);
        }
    }
    auto store = std::make_unique<platform::Database>(path);
    if (!store->open()) {
        logFormat("Unresolved error %@, %@", "the store could not be opened", path);
        return false;
    }
    // readEntities works through store_, so the connection is handed over before the call and
    // dropped again when the call fails. An open store_ thus always comes with its entities read.
    store_ = std::move(store);
    if (!readEntities()) {
        store_.reset();
        return false;
    }
    return true;
}

// Rebuilds the entity map from the tables as they really are: the attributes offered are those
// whose columns the opened file has, not a fixed list.
bool CoreDataController::readEntities() {
    entities_.clear();
    for (const ModelEntity& known : kModelEntities) {
        if (known.model != objectModel_) {
            continue;
        }
        const std::string table(known.table);
        // This runs at every opening, so the create statement must also succeed on a table that
        // already exists.
        if (!store_->executeUpdate(platform::format(known.createStatement, table))) {
            logFormat("Unresolved error %@, %@", store_->lastErrorMessage(), table);
            return false;
        }
        EntityDescription entity{std::string(known.entity), table, std::string(known.identityKey), {}};
        auto columns = store_->executeQuery(platform::format("PRAGMA table_info(%@)", table));
        while (columns.next()) {
            const std::string column = platform::stringForKey(columns.rowDictionary(), "name");
            // A column without an attribute key is left out of the map, so conditions, sorting and
            // writes cannot name it.
            if (const std::string key = ChatMessageTable::keyOfColumn(column); !key.empty()) {
                entity.columnsByKey[key] = column;
            }
        }
        // The statements built later dereference the identity column without testing it; this
        // check is what makes that valid.
        if (!entity.columnOf(entity.identityKey)) {
            logFormat("Unresolved error %@, %@", "the table has no identity column", table);
            return false;
        }
        // The map key is copied from entity.name before the assignment moves the contents, since
        // std::move by itself moves nothing.
        entities_[entity.name] = std::move(entity);
    }
    if (entities_.empty()) {
        logFormat("Unresolved error %@, %@", "no such object model", objectModel_);
        return false;
    }
    return true;
}

// The pointer leads into entities_ and is owned by the controller; it must not be kept across
// controllerDealloc, which empties the map.
const EntityDescription* CoreDataController::entity(std::string_view name) {
    if (!persistentStoreCoordinator()) {
        return nullptr;
    }
    const auto found = entities_.find(name);
    return found == entities_.end() ? nullptr : &found->second;
}

// Adds the log lines to entity(): an empty name is turned away before the store is opened, while
// an unknown name and a store that failed to open both end in the second message.
const EntityDescription* CoreDataController::knownEntity(std::string_view name) {
    if (name.empty()) {
        platform::logLine("model can not be null");
        return nullptr;
    }
    const EntityDescription* found = entity(name);
    if (!found) {
        logFormat("object model %@ has no entity %@", objectModel_, name);
    }
    return found;
}

CoreDataController::Assignment CoreDataController::assignmentOf(const EntityDescription& entity,
                                                                const Dictionary& content) {
    // Columns and values grow together, so position n in one belongs to position n in the other,
    // as the placeholders require. Content that is not an object gives an empty assignment, not an
    // error.
    Assignment assignment;
    if (!content.is_object()) {
        return assignment;
    }
    for (const auto& [key, value] : content.items()) {
        if (const auto column = entity.columnOf(attributeKey(key))) {
            assignment.columns.push_back(*column);
            assignment.values.push_back(value);
        }
    }
    return assignment;
}

// None means an unknown attribute, while an empty string means no conditions and so every row.
// Keeping the two apart prevents a misspelt key from widening a query to the whole table.
std::optional<std::string> CoreDataController::whereClause(const EntityDescription& entity,
                                                           const FetchConditions& conditions,
                                                           platform::SqlArguments& values) {
    std::vector<std::string> tests;
    for (const FetchCondition& condition : conditions) {
        const auto column = entity.columnOf(condition.key);
        if (!column) {
            logFormat("%@ has no attribute %@", entity.name, condition.key);
            return std::nullopt;
        }
        // Conditions on columns a (at least 3) and b (LIKE "x%") give " WHERE a >= ? AND b LIKE ?"
        // with the values 3 and "x%". Values are appended in the order of their placeholders, so
        // both pushes belong together.
        tests.push_back(platform::format("%@ %@ ?", *column, comparisonText(condition.comparison)));
        values.push_back(condition.value);
    }
    return tests.empty() ? std::string() : " WHERE " + platform::join(tests, " AND ");
}

// An empty result is ambiguous by itself, so `failed` is set on every path and callers must look
// at it before treating "no records" as "no match".
Records CoreDataController::fetch(const EntityDescription& entity, const FetchConditions& conditions,
                                  std::string_view sortBy, bool ascending, bool& failed) {
    platform::SqlArguments values;
    const auto where = whereClause(entity, conditions, values);
    // Without a sort key the identity column decides, which gives a defined order and makes "the
    // first match" the one with the lowest identity when ascending.
    const auto sortColumn = sortBy.empty() ? entity.columnOf(entity.identityKey) : entity.columnOf(sortBy);
    failed = !where || !sortColumn;
    if (failed) {
        return {};
    }
    const std::string sql = platform::format("SELECT * FROM %@%@ ORDER BY %@ %@", entity.table, *where,
                                             *sortColumn, ascending ? "ASC" : "DESC");
    Records records = recordsOf(store_->executeQuery(sql, values));
    // Asked after the rows were read, to tell a query that failed from one that matched nothing.
    failed = store_->hadError();
    return records;
}

std::optional<Dictionary> CoreDataController::insertRecord(const EntityDescription& entity,
                                                           const Dictionary& content) {
    const Assignment assignment = assignmentOf(entity, content);
    // SQLite accepts no empty column list, so content without a known attribute takes the DEFAULT
    // VALUES form. With columns a and b the text is "(a,b) VALUES (?,?)", one placeholder per
    // column.
    const std::string sql =
        assignment.columns.empty()
            ? platform::format("INSERT INTO %@ DEFAULT VALUES", entity.table)
            : platform::format("INSERT INTO %@ (%@) VALUES (%@)", entity.table,
                               platform::join(assignment.columns, ","),
                               platform::join(std::vector<std::string>(assignment.columns.size(), "?"), ","));
    if (!store_->executeUpdate(sql, assignment.values)) {
        logFormat("%@: %@", entity.name, store_->lastErrorMessage());
        return std::nullopt;
    }
    // Using the row id as the identity relies on the identity column being the table's integer
    // primary key, which SQLite makes an alias of the row id.
    return getModelByID(entity.name, store_->lastInsertRowId());
}

std::optional<Dictionary> CoreDataController::updateRecord(const EntityDescription& entity,
                                                           std::int64_t identity, const Dictionary& content) {
    Assignment assignment = assignmentOf(entity, content);
    // An UPDATE needs at least one setting; when the content names no known attribute, nothing is
    // written and the record is returned as it stands.
    if (!assignment.columns.empty()) {
        std::vector<std::string> settings;
        for (const std::string& column : assignment.columns) {
            settings.push_back(column + " = ?");
        }
        // The identity goes in last because the placeholder in WHERE follows those in SET: two
        // settings make it the third value.
        assignment.values.push_back(identity);
        const std::string sql =
            platform::format("UPDATE %@ SET %@ WHERE %@ = ?", entity.table, platform::join(settings, ","),
                             *entity.columnOf(entity.identityKey));
        if (!store_->executeUpdate(sql, assignment.values)) {
            logFormat("%@: %@", entity.name, store_->lastErrorMessage());
            return std::nullopt;
        }
    }
    return getModelByID(entity.name, identity);
}

std::optional<Dictionary> CoreDataController::saveModelObject(std::string_view entityName,
                                                              const Dictionary& content,
                                                              const FetchConditions& conditions) {
    const EntityDescription* entity = knownEntity(entityName);
    if (!entity) {
        return std::nullopt;
    }
    bool failed = false;
    // A failed lookup also stops the insert, since a matching record might exist unseen. With
    // empty conditions any record in the table counts as a match.
    if (!fetch(*entity, conditions, {}, true, failed).empty() || failed) {
        return std::nullopt;
    }
    return insertRecord(*entity, content);
}

std::optional<Dictionary> CoreDataController::saveOrUpdateModelObject(std::string_view entityName,
                                                                      const Dictionary& content,
                                                                      const FetchConditions& conditions) {
    const EntityDescription* entity = knownEntity(entityName);
    if (!entity) {
        return std::nullopt;
    }
    bool failed = false;
    const Records matching = fetch(*entity, conditions, {}, true, failed);
    if (failed) {
        return std::nullopt;
    }
    if (matching.empty()) {
        return insertRecord(*entity, content);
    }
    // When several records match, only the first in ascending identity order is changed; the
    // others stay as they are.
    return updateRecord(*entity, platform::integerForKey(matching.front(), entity->identityKey), content);
}

std::optional<Records> CoreDataController::getModel(std::string_view entityName,
                                                    const FetchConditions& conditions,
                                                    std::string_view sortBy, bool ascending) {
    const EntityDescription* entity = knownEntity(entityName);
    if (!entity) {
        return std::nullopt;
    }
    bool failed = false;
    Records records = fetch(*entity, conditions, sortBy, ascending, failed);
    // Failure and no match look the same to the caller; in return, a list that is handed out is
    // never empty.
    if (failed || records.empty()) {
        return std::nullopt;
    }
    return records;
}

std::optional<Dictionary> CoreDataController::getModelByID(std::string_view entityName,
                                                           std::int64_t identity) {
    const EntityDescription* entity = knownEntity(entityName);
    if (!entity) {
        return std::nullopt;
    }
    const auto records =
        getModel(entityName, {{entity->identityKey, FetchCondition::Comparison::Equal, identity}});
    if (!records) {
        return std::nullopt;
    }
    // front() is valid because getModel answers none instead of an empty list.
    return records->front();
}

std::int64_t CoreDataController::countForModel(std::string_view entityName,
                                               const FetchConditions& conditions) {
    const EntityDescription* entity = knownEntity(entityName);
    platform::SqlArguments values;
    // An unknown entity and an unknown attribute both leave this empty and so end in -1; 0 is kept
    // for a count that ran and matched nothing.
    const auto where = entity ? whereClause(*entity, conditions, values) : std::nullopt;
    if (!where) {
        return -1;
    }
    auto rows =
        store_->executeQuery(platform::format("SELECT count(*) FROM %@%@", entity->table, *where), values);
    if (!rows.next()) {
        return -1;
    }
    // SQLite names an unaliased result column after the expression's text here, so the key must
    // match the SELECT.
    return platform::integerForKey(rows.rowDictionary(), "count(*)");
}

bool CoreDataController::deleteModel(std::string_view entityName, const Dictionary& record) {
    const EntityDescription* entity = knownEntity(entityName);
    if (!entity) {
        return false;
    }
    const Dictionary& identity = platform::valueForKey(record, entity->identityKey);
    if (platform::isAbsent(identity)) {
        platform::logLine("need coreId");
        return false;
    }
    // A DELETE that matches no row still succeeds in SQL, so the record is looked up first to let
    // the result tell whether there was one to delete.
    if (!getModelByID(entityName, platform::integerValue(identity))) {
        return false;
    }
    const std::string sql = platform::format("DELETE FROM %@ WHERE %@ = ?", entity->table,
                                             *entity->columnOf(entity->identityKey));
    return store_->executeUpdate(sql, {identity});
}

std::optional<std::int64_t> CoreDataController::nextIdentity(std::string_view entityName) {
    const EntityDescription* entity = knownEntity(entityName);
    if (!entity) {
        return std::nullopt;
    }
    // max() over an empty table is NULL, which ifnull turns into 0, so the first identity is 1.
    // With 1, 2 and 5 in use the answer is 6; gaps are not filled, but a deleted largest identity
    // is given out again.
    auto rows = store_->executeQuery(platform::format("SELECT ifnull(max(%@), 0) + 1 AS next FROM %@",
                                                      *entity->columnOf(entity->identityKey), entity->table));
    if (!rows.next()) {
        return std::nullopt;
    }
    return platform::integerForKey(rows.rowDictionary(), "next");
}

// Invalidates the pointers that entity() returned. The model and store names stay, which is what
// allows a later operation to reopen the store.
void CoreDataController::controllerDealloc() {
    store_.reset();
    entities_.clear();
}

}  // namespace vorn
