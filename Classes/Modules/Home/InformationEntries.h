// The four information-category entries of home layouts 14 and 15: the names they show and what a tap
// on one opens. With more than four categories the fourth entry leads to the list of all of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/ViewController.h"

namespace vorn::home {

inline constexpr std::size_t kInformationEntries = 4;

// The name entry `index` shows: the category's "itemName", "更多" for the fourth when more follow; none
// for an entry beyond the list (it keeps what it showed).
std::optional<std::string> informationEntryTitle(const platform::Dictionary& informations, std::size_t index);

// Pushes what entry `index` opens: the category's information list, or for the fourth entry of more
// than four the list of all categories titled "资讯"; nothing beyond the list or for an empty record.
void openInformationEntry(platform::ViewController& opener, const platform::Dictionary& informations,
                          std::size_t index);

// What a home page does on "ClickTab": shows its navigation bar and returns its stack to the root.
void returnHomeToRoot(platform::ViewController& page);

}  // namespace vorn::home
