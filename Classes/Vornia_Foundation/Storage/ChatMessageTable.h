// The table of chat and flexible-form messages, ZCHATMESSAGE of the application database. The chat
// store reads and writes it with its own statements, and the object-graph store serves the same rows
// as "ChatMessage" records. Each record key has one column, "z" followed by the key.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

struct ChatMessageTable {
    static constexpr std::string_view kName = "ZCHATMESSAGE";
    static constexpr std::string_view kIdentityColumn = "zcoreid";  // the row id, assigned on insert
    static constexpr const char* kCreateStatement =
        "CREATE TABLE IF NOT EXISTS %@(zcoreid integer primary key,zattachment text,zattachmenttype text,"
        "zbody text,zchat_agent int,zcustomizetabid text,zfilename text,zfrom text,zid text,zimageurl text,"
        "zisfailed bool,zmessagetype integer,zsaveurl text,zsend bool,zsenddate text,ztime text,ztitle text,"
        "zto text,ztoken text,ztype text,zuri text)";

    // The record key of a column: lower-cased, its leading "z" removed; none ("") for the bookkeeping
    // columns an object model adds to a table it creates itself (z_pk, z_ent, z_opt).
    static std::string keyOfColumn(std::string_view column);
    // Every column of a row under its record key.
    static platform::Dictionary recordFromRow(const platform::Dictionary& row);
};

}  // namespace vorn
