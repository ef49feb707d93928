// The sections home page layout 15 makes anew at every build: the cells of the link strip, the grid of
// product cards two per row and the branch rows. Each comes with the buttons the page wires to its taps.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/View.h"

namespace vorn::home {

// The link strip's entries, in slot order: html5, micro site, web site, QR codes.
inline constexpr std::size_t kLinkEntries = 4;
inline constexpr int kLinkCellTag = 600;
inline constexpr int kLinkButtonTag = 400;
// Cards and branch rows: the button of item j is tagged 100 + j.
inline constexpr int kItemButtonTag = 100;
inline constexpr std::size_t kMostCards = 12;
inline constexpr std::size_t kMostBranchRows = 5;

// Which of the html5, micro-site and web-site entries the link reply shows ("htmlLinkShow",
// "wechatLinkShow", "websiteLinkShow" not 0; missing, null or not a number counts as 0).
std::array<bool, 3> shownLinks(const platform::Dictionary& addressInfo);

// Replaces everything inside the strip by the four entry cells, the hidden ones left out and the shown
// ones moved up to fill the slots from the upper left, and the strip's lines; sets the strip's height
// (70 for one shown link at most, else 140) and hides it when no link shows. The entries' "进入"
// buttons, in entry order.
std::vector<std::shared_ptr<platform::Button>> buildLinkStrip(platform::View& strip,
                                                              const platform::Dictionary& addressInfo);

struct MadeSection {
    std::shared_ptr<platform::View> view;
    std::vector<std::shared_ptr<platform::Button>> buttons;
};

// The first twelve products as cards, two per row, 220 points a row, at `top` across `width`.
MadeSection makeProductGrid(const platform::Dictionary& products, double top, double width);
// The first five branches as rows of 81 points, at `top` across `width`.
MadeSection makeBranchRows(const platform::Dictionary& branches, double top, double width);

}  // namespace vorn::home
