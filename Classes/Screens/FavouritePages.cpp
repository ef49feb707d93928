/*
 * Pages favourites from the local store into an array owned by the screen. The cursor readBefore_
 * drives everything: it starts at the newest row, moves on with each page read and is empty at the
 * end. Rows change before the table is told, so its counts match when it asks.
 */
#include "Classes/Screens/FavouritePages.h"

#include <functional>
#include <string>
#include <utility>

#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::screens {

void FavouritePages::readFirst(std::int32_t kind) {
    kind_ = kind;
    rows_ = platform::Dictionary::array();
    readBefore_ = VornStoreDao::kFromNewest;
    // An empty page with a cursor still set is not the end, so reading continues until a row
    // arrives or the cursor runs out.
    while (rows_.empty() && readBefore_) {
        if (!readNextPage()) {
            showMessageAlert(kFavouritesUnreadableText);
            unreadable_ = true;
            return;
        }
    }
    unreadable_ = false;
}

bool FavouritePages::readNextPage() {
    std::optional<VornStoreDao::StorePage> page =
        VornStoreDao::sharedDao().loadStorePageForType(kind_, *readBefore_, kReadAtOnce);
    if (!page) {
        return false;  // where reading goes on stays: the next scroll reads there again
    }
    for (platform::Dictionary& favourite : page->items) {
        rows_.push_back(std::move(favourite));
    }
    // Can only clear the flag, never set it: the first row to arrive after a failed first read
    // ends the unreadable state.
    unreadable_ = unreadable_ && rows_.empty();
    readBefore_ = page->next;
    return true;
}

void FavouritePages::readOnNearTheEnd(platform::TableView& table) {
    const auto nearTheEnd = [&table] {
        const platform::Rect inView = table.bounds();
        // With an offset of 400 and a height of 600, the view ends at 1000 and reading goes on
        // while the content is at most 1600 high.
        return inView.maxY() + inView.height() >= table.contentSize().height;
    };
    while (readBefore_ && nearTheEnd()) {
        const std::size_t listed = rows_.size();
        if (!readNextPage()) {
            return;
        }
        // The old count is the index of the first new row: with 24 listed, the table reloads from
        // row 24. The reload also updates the content height that the loop tests next.
        table.reloadData({0, static_cast<int>(listed)});
    }
}

void FavouritePages::readOnSoon(std::weak_ptr<const void> owner, platform::TableView& table) {
    // The closure holds a bare `this` and a table reference, so it may run only while the owner
    // lives.
    platform::RunLoop::main().post(platform::whileAlive(
        std::move(owner), std::function<void()>([this, &table] { readOnNearTheEnd(table); })));
}

std::vector<platform::IndexPath> FavouritePages::forget(const platform::Dictionary& record) {
    // The id is a copy, so it stays valid even if `record` is itself one of the rows erased below.
    const std::string id = platform::stringForKey(record, "id");
    auto& rows = rows_.get_ref<platform::Dictionary::array_t&>();
    std::vector<platform::IndexPath> taken;
    // Positions are collected before erasing, because deleteRows expects them as they were:
    // removing rows 1 and 3 answers 1 and 3, not 1 and 2.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (platform::stringForKey(rows[row], "id") == id) {
            taken.push_back({0, static_cast<int>(row)});
        }
    }
    std::erase_if(rows,
                  [&id](const platform::Dictionary& row) { return platform::stringForKey(row, "id") == id; });
    return taken;
}

std::optional<std::vector<platform::IndexPath>> FavouritePages::removeFavourite(
    const platform::Dictionary& record) {
    // The store goes first, so a failed deletion leaves the list as it was.
    if (!VornStoreDao::sharedDao().deleteStoreInfo(record, kind_)) {
        showMessageAlert("删除收藏失败");
        return std::nullopt;
    }
    return forget(record);
}

void FavouritePages::deleteFavourite(const platform::Dictionary& record, platform::TableView& table) {
    const auto taken = removeFavourite(record);
    if (!taken) {
        return;
    }
    if (!taken->empty()) {
        table.deleteRows(*taken, true);
    }
    // Deletions shorten the content and may bring its end into view without any scrolling.
    readOnNearTheEnd(table);
}

}  // namespace vorn::screens
