#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"

namespace vorn {

VornCacheDao& VornCacheDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornCacheDao>();
}

std::vector<std::string> VornCacheDao::tableStatements() {
    return BaseDao::tableStatements(
        "CREATE TABLE IF NOT EXISTS %@(id integer primary key,url text,tabid text,json text,currentpage "
        "int,key1 "
        "text,key2 text,key3 text,key4 text,key5 text,key6 text,key7 text,key8 text,key9 text,key10 text)",
        kTable, {"tabid,url,currentpage"});
}

void VornCacheDao::initDao() {
    createTables(tableStatements());
}

void VornCacheDao::save(std::string_view action, std::string_view key, std::int64_t page,
                        std::string_view json) {
    if (key.empty()) {
        return;
    }
    insert(Dictionary{{"json", filterValue(std::string(json))},
                      {"tabid", filterValue(std::string(key))},
                      {"url", filterValue(std::string(action))},
                      {"currentpage", static_cast<std::int32_t>(page)}},
           kTable);
}

Rows VornCacheDao::load(std::string_view action, std::string_view key) {
    if (key.empty()) {
        return {};
    }
    return queryByConfition(
        "SELECT * FROM tb_cachedData WHERE tabid = ? AND url = ? ORDER BY currentpage ASC",
        {std::string(key), std::string(action)});
}

Rows VornCacheDao::load(std::string_view key) {
    if (key.empty()) {
        return {};
    }
    return queryByConfition("SELECT * FROM tb_cachedData WHERE tabid = ? ORDER BY currentpage ASC",
                            {std::string(key)});
}

void VornCacheDao::clearAll(std::string_view action, std::string_view key) {
    executeOnShortConnection("DELETE FROM tb_cachedData WHERE tabid = ? AND url = ?",
                             {std::string(key), std::string(action)});
}

void VornCacheDao::clearAll(std::string_view key) {
    executeOnShortConnection("DELETE FROM tb_cachedData WHERE tabid = ?", {std::string(key)});
}

void VornCacheDao::clear() {
    executeOnShortConnection(SQL("DELETE FROM %@", kTable));
    initDao();
}

}  // namespace vorn
