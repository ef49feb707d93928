// The rows of one query. Each row comes as a dictionary keyed by the column names the statement yields
// (the declared name for "SELECT *", the expression text such as "count(*)" otherwise): integers as
// 64-bit numbers, reals as doubles, texts as strings, blobs as binary values; a NULL column is absent.
#pragma once

#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/Storage/Statement.h"

namespace vorn::platform {

class ResultSet {
  public:
    ResultSet() = default;  // a query that failed: no rows
    explicit ResultSet(std::shared_ptr<Statement> statement);
    ~ResultSet();
    ResultSet(ResultSet&& other) noexcept;
    ResultSet& operator=(ResultSet&& other) noexcept;
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    // Steps to the next row; false at the end or on an error (recorded on the connection). The result
    // set closes itself once it is past the last row.
    bool next();
    Dictionary rowDictionary() const;
    // Gives the statement back for reuse; further calls to `next` answer false.
    void close();

  private:
    std::shared_ptr<Statement> statement_;
};

}  // namespace vorn::platform
