// The lines of saved orders that still wait to leave the cart. They are kept outside the database, whose
// write is what failed, in a store of their own beside the settings (written as the settings are, and
// tried again as they are), so that a later start finds what a run could not take out. A file that cannot
// be read for now is left as it is and read again at the next ask for its lines.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/Vornia_Foundation/Storage/OptionalText.h"
#include "Platform/Foundation/UserDefaults.h"

namespace vorn {

// A line of a saved order as its cart row held it when the order was made. The row is taken out only
// while it still holds that line: the cart gives a freed row id to the next line stored.
struct OrderedCartLine {
    std::int64_t row = 0;
    OptionalText recordId;
    OptionalText color;
    OptionalText size;
    std::int64_t orderedAt = 0;  // wall-clock milliseconds since 1970

    bool operator==(const OrderedCartLine&) const = default;
};

class OrderedCartLines {
  public:
    // The store of the current data folder (Library/Preferences).
    OrderedCartLines();

    // What an earlier run left, and what this run added since; none while the file cannot be read (it
    // is read again at each ask until it reads). An entry that cannot be read is left out, logged.
    std::optional<std::vector<OrderedCartLine>> lines();
    // Replaces the lines kept and writes them at once; a write that fails is made again on the main
    // loop. Answers whether they are on disk: never while the file has not been read, which is never
    // written over before it is.
    bool keep(const std::vector<OrderedCartLine>& lines);
    // The run's end: the last tries of a write still pending; answers whether the lines are on disk.
    bool finishWrites() { return store_->finishWrites(); }

  private:
    std::unique_ptr<platform::UserDefaults> store_;
};

}  // namespace vorn
