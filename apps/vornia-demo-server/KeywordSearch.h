// The searches of the information lists and the supply-and-demand board: a request that carries a search
// word (`searchKey`) is answered with the list its fixture holds, narrowed to the records whose title
// holds the word (trimmed), as the branch and product searches narrow theirs by name.
#pragma once

#include <string>

#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

// The records of the list whose title holds the word (trimmed).
platform::Dictionary recordsTitledWith(const platform::Dictionary& records, const std::string& word);

class KeywordSearch final : public RunRecord {
  public:
    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;
};

}  // namespace vorn::demo
