// The long-push list's stored pushes (table tb_long_push_message_center). A message is marked read by
// its key when it has one, otherwise by its id, and then only while its type is 0.
#pragma once

#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"

namespace vorn {

class VornLongPushMessageDao : public PushMessageTable {
  public:
    static constexpr std::string_view kTable = "tb_long_push_message_center";

    VornLongPushMessageDao() : PushMessageTable(kTable) {}
    static VornLongPushMessageDao& sharedDao();
    static std::vector<std::string> tableStatements() { return messageTableStatements(kTable); }
    static void initDao() { createTables(tableStatements()); }

    // Every row with the key; answers the unread count.
    std::optional<std::int64_t> updatePushMessageState(std::string_view key, bool symbol);
    // The row with the id, when its mtype is 0 (`type` takes no part); answers the unread count.
    std::optional<std::int64_t> updatePushMessageState(std::int64_t id, std::int64_t type, bool symbol);
};

}  // namespace vorn
