/*
 * Gathers the create statements of the six table accessors into a single list and hands that to
 * BaseDao in one call.
 */
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"

#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"

namespace vorn {

void openLocalTables() {
    std::vector<std::string> statements;
    for (const std::vector<std::string>& table :
         {VornMessageDao::tableStatements(), VornCacheDao::tableStatements(), VornStoreDao::tableStatements(),
          VornLotteryDao::tableStatements(), VornCartDao::tableStatements(),
          VornLongPushMessageDao::tableStatements()}) {
        // Appending keeps each accessor's statements in their own order and the accessors in the
        // listed order, which is the order createTables receives them in.
        statements.insert(statements.end(), table.begin(), table.end());
    }
    BaseDao::createTables(statements);
}

}  // namespace vorn
