// The message centre's stored pushes (table tb_message_center); a message is marked read by its id.
#pragma once

#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"

namespace vorn {

class VornMessageDao : public PushMessageTable {
  public:
    static constexpr std::string_view kTable = "tb_message_center";

    VornMessageDao() : PushMessageTable(kTable) {}
    static VornMessageDao& sharedDao();
    static std::vector<std::string> tableStatements() { return messageTableStatements(kTable); }
    static void initDao() { createTables(tableStatements()); }

    // Sets the read flag (true: unread) of the message and answers the unread count.
    std::optional<std::int64_t> updatePushMessageState(std::int64_t id, bool symbol);
};

}  // namespace vorn
