/*
 * Turns reply data into view trees: a strip of link entries, a two-column grid of cards and a
 * column of branch rows. buildLinkStrip refills a view the caller already has, while the two make
 * functions return a new view that the caller still has to add to its page. Nothing is kept
 * between calls and no tap is wired here: the buttons go back to the caller in item order, tagged
 * with a base plus the item's index. The result of shownLinks decides both which link cells stay
 * visible and how tall the strip becomes.
 */
#include "Classes/Modules/Home/Home_PageLayout15Sections.h"

#include <algorithm>
#include <string>

#include "Classes/Modules/Home/HomePageParts.h"
#include "Classes/Modules/Home/HomePriceText.h"
#include "Classes/Screens/DisplayEdition.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace vorn::home {
namespace {

using platform::Rect;

constexpr double kLinesWidth = 320;
constexpr double kCellWidth = 160;
constexpr double kCellHeight = 70;
constexpr const char* kLineColour = "#d0d0d0";
// Indexed by entry, like kLinkFlags below, so the first three titles must stay in the order of the
// flags. The fourth entry has no flag and is not hidden on its own.
constexpr std::array<const char*, kLinkEntries> kLinkTitles = {"html5", "微网站", "企业官网", "二维码"};
constexpr std::array<const char*, 3> kLinkFlags = {"htmlLinkShow", "wechatLinkShow", "websiteLinkShow"};

constexpr double kCardRowHeight = 220;
constexpr double kCardWidth = 148;
constexpr double kCardHeight = 212;
// Card width 148 plus a gap of 8. With the left margin of 8 the second column runs from 164 to
// 312, which leaves 8 of a 320-point page.
constexpr double kCardColumnStep = 156;
constexpr double kBranchRowHeight = 81;

std::shared_ptr<platform::View> line(const Rect& frame) {
    auto made = std::make_shared<platform::View>(frame);
    made->setBackgroundColor(colour(kLineColour));
    return made;
}

std::shared_ptr<platform::Label> label(const Rect& frame, double fontSize, const char* textColour,
                                       const std::string& text) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFont(fontSize));
    made->setTextColor(colour(textColour));
    made->setText(text);
    return made;
}

// A plain button over the whole of `frame`, tagged.
std::shared_ptr<platform::Button> coveringButton(const Rect& frame, int tag) {
    auto made = std::make_shared<platform::Button>(frame);
    made->setBackgroundColor(platform::Color::clear());
    made->setTag(tag);
    return made;
}

// Entries fill a two-by-two grid row by row, so entry 3 starts at (160, 70). The button is added
// to the cell and also handed out through the reference parameter. It covers only its own 52 by 26
// point box, so a tap on the icon or title misses it.
std::shared_ptr<platform::View> linkCell(std::size_t entry, std::shared_ptr<platform::Button>& button) {
    const double column = static_cast<double>(entry % 2);
    const double row = static_cast<double>(entry / 2);
    auto cell = std::make_shared<platform::View>(
        Rect(kCellWidth * column, kCellHeight * row, kCellWidth, kCellHeight));
    cell->setBackgroundColor(platform::Color::white());
    cell->setTag(kLinkCellTag + static_cast<int>(entry));
    auto icon = std::make_shared<platform::ImageView>(Rect(13, 13, 44, 44));
    icon->setImage(platform::Image::named(platform::format("en%@.png", std::to_string(entry + 3))));
    icon->setBackgroundColor(platform::Color::clear());
    auto title = label({80, 8, 80, 13}, 13, "#999999", kLinkTitles[entry]);
    title->setTextAlignment(platform::TextAlignment::Center);
    button = coveringButton({94, 29, 52, 26}, kLinkButtonTag + static_cast<int>(entry));
    button->setTitle("进入");
    button->setTitleColor(colour("#000"));
    button->titleLabel().setFont(platform::Font::systemFont(13));
    button->setBorderWidth(1);
    button->setBorderColor(colour("#000000"));
    button->setCornerRadius(1.5);
    cell->addSubview(icon);
    cell->addSubview(title);
    cell->addSubview(button);
    return cell;
}

// Each hidden entry gives its slot to the entry after it, and that one's to the next: the shown entries
// fill the slots from the upper left in entry order.
void compactLinkCells(const std::array<std::shared_ptr<platform::View>, kLinkEntries>& cells,
                      const std::array<bool, 3>& shown) {
    // With only the second link shown, entry 0 is hidden first, and entries 1, 2 and 3 move to
    // slots 0, 1 and 2. Then entry 2 is hidden and entry 3 takes slot 1, which leaves entries 1
    // and 3 side by side.
    for (std::size_t entry = 0; entry < shown.size(); ++entry) {
        if (shown[entry]) {
            continue;
        }
        cells[entry]->setHidden(true);
        // Runs from the last cell down, so a cell copies its predecessor's frame before that
        // predecessor moves. Counting up would give every later cell the hidden entry's slot.
        for (std::size_t later = kLinkEntries - 1; later > entry; --later) {
            cells[later]->setFrame(cells[later - 1]->frame());
        }
    }
}

// Index 3 is column 1, row 1, at (164, 228). These positions are fixed and do not follow the width
// of the grid view.
std::shared_ptr<platform::View> productCard(const platform::Dictionary& product, std::size_t index,
                                            std::shared_ptr<platform::Button>& button) {
    const double column = static_cast<double>(index % 2);
    const double row = static_cast<double>(index / 2);
    auto card = std::make_shared<platform::View>(
        Rect(8 + kCardColumnStep * column, 8 + kCardRowHeight * row, kCardWidth, kCardHeight));
    card->setBackgroundColor(colour("#ffffff"));
    card->setBorderWidth(0.5);
    card->setBorderColor(colour(kLineColour));
    auto picture = std::make_shared<VornImageView>(Rect(0, 0, kCardWidth, 160));
    picture->setNetworkImage(platform::stringForKey(product, "thumbnail"), {.saveToLocal = true});
    auto name = label({8, 168, 132, 13}, 13, "#000000", platform::stringForKey(product, "productName"));
    auto price = label({8, 189, 132, 15}, 15, "#ff0000", homePriceText(product));
    price->setHidden(screens::isDisplayOnlyEdition());
    button = coveringButton({0, 0, kCardWidth, kCardHeight}, kItemButtonTag + static_cast<int>(index));
    card->addSubview(picture);
    card->addSubview(name);
    card->addSubview(price);
    card->addSubview(button);
    return card;
}

// The texts start at 116: the 8-point margin, the 100-point picture and another 8. Taking 124 from
// the width leaves 8 on the right, so a width of 320 gives 196 points of text.
std::shared_ptr<platform::View> branchRow(const platform::Dictionary& branch, std::size_t index, double width,
                                          std::shared_ptr<platform::Button>& button) {
    auto row = std::make_shared<platform::View>(
        Rect(0, kBranchRowHeight * static_cast<double>(index), width, kBranchRowHeight));
    row->setBackgroundColor(platform::Color::white());
    auto picture = std::make_shared<VornImageView>(Rect(8, 8, 100, 65));
    picture->setNetworkImage(platform::stringForKey(branch, "advertisingImage"), {.saveToLocal = true});
    row->addSubview(picture);
    row->addSubview(
        label({116, 8, width - 124, 16}, 16, "#000000", platform::stringForKey(branch, "branchName")));
    row->addSubview(
        label({116, 34, width - 124, 13}, 13, "#666666", platform::stringForKey(branch, "address")));
    row->addSubview(label({116, 60, width - 124, 13}, 13, "#666666", platform::stringForKey(branch, "tel")));
    button = coveringButton({0, 0, width, kBranchRowHeight}, kItemButtonTag + static_cast<int>(index));
    row->addSubview(button);
    return row;
}

}  // namespace

std::array<bool, 3> shownLinks(const platform::Dictionary& addressInfo) {
    std::array<bool, 3> shown{};
    for (std::size_t entry = 0; entry < kLinkFlags.size(); ++entry) {
        const platform::Dictionary& flag = platform::valueForKey(addressInfo, kLinkFlags[entry]);
        shown[entry] = platform::integerValue(flag) != 0;
    }
    return shown;
}

std::vector<std::shared_ptr<platform::Button>> buildLinkStrip(platform::View& strip,
                                                              const platform::Dictionary& addressInfo) {
    const std::array<bool, 3> shown = shownLinks(addressInfo);
    const auto count = std::count(shown.begin(), shown.end(), true);
    strip.setHidden(count == 0);
    // Empties the strip first, so that a second build does not pile new cells on the old ones. The
    // loop ends because each removal shortens the subview list.
    while (!strip.subviews().empty()) {
        strip.subviews().back()->removeFromSuperview();
    }
    std::array<std::shared_ptr<platform::View>, kLinkEntries> cells;
    std::vector<std::shared_ptr<platform::Button>> buttons(kLinkEntries);
    for (std::size_t entry = 0; entry < kLinkEntries; ++entry) {
        cells[entry] = linkCell(entry, buttons[entry]);
        strip.addSubview(cells[entry]);
    }
    // With no link shown the strip is hidden as a whole, so its cells keep their first slots. Its
    // height is still set below, to 70.
    if (count != 0) {
        compactLinkCells(cells, shown);
    }
    strip.addSubview(line({0, 0, kLinesWidth, 1}));
    // The unflagged fourth entry needs room too: one shown link makes two cells, which fit one row
    // of 70, while two links make three cells and need a second row.
    const double height = count <= 1 ? kCellHeight : 2 * kCellHeight;
    setHeight(strip, height);
    if (count >= 2) {
        strip.addSubview(line({0, kCellHeight, kLinesWidth, 1}));
    }
    strip.addSubview(line({0, height - 1, kLinesWidth, 1}));
    strip.addSubview(line({kCellWidth, 0, 1, height}));
    return buttons;
}

MadeSection makeProductGrid(const platform::Dictionary& products, double top, double width) {
    const std::size_t count = std::min(products.size(), kMostCards);
    // Rounds up for an odd count: five products give (5 + 1) / 2 = 3 rows and a height of 661. An
    // empty list gives a view 1 point high and no buttons.
    const double rows = static_cast<double>((count + 1) / 2);
    MadeSection grid{std::make_shared<platform::View>(Rect(0, top, width, rows * kCardRowHeight + 1)), {}};
    grid.view->setBackgroundColor(platform::Color::clear());
    for (std::size_t index = 0; index < count; ++index) {
        // An empty pointer is appended first and productCard fills it through the reference, which
        // is done with before the next append can move the vector's storage.
        grid.buttons.emplace_back();
        grid.view->addSubview(productCard(products[index], index, grid.buttons.back()));
    }
    return grid;
}

MadeSection makeBranchRows(const platform::Dictionary& branches, double top, double width) {
    const std::size_t count = std::min(branches.size(), kMostBranchRows);
    const double height = kBranchRowHeight * static_cast<double>(count);
    MadeSection rows{std::make_shared<platform::View>(Rect(0, top, width, height)), {}};
    rows.view->setBackgroundColor(platform::Color::white());
    for (std::size_t index = 0; index < count; ++index) {
        rows.buttons.emplace_back();
        rows.view->addSubview(branchRow(branches[index], index, width, rows.buttons.back()));
        const double rowTop = kBranchRowHeight * static_cast<double>(index);
        // Added after its row, because the row's white background would otherwise cover it. The
        // first line spans the whole width, the later ones are inset by 8 on both sides.
        rows.view->addSubview(line(index == 0 ? Rect(0, rowTop, width, 1) : Rect(8, rowTop, width - 16, 1)));
    }
    rows.view->addSubview(line({0, height, kLinesWidth, 1}));
    return rows;
}

}  // namespace vorn::home
