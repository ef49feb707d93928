#include "Classes/Vornia_Foundation/Storage/LocalTables.h"

#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"

namespace vorn {

void openLocalTables() {
    VornMessageDao::sharedDao().initDao();
    VornCacheDao::sharedDao().initDao();
    VornStoreDao::sharedDao().initDao();
    VornLotteryDao::sharedDao().initDao();
    VornCartDao::sharedDao().initDao();
    VornLongPushMessageDao::sharedDao().initDao();
}

}  // namespace vorn
