// A list of the member's favourites of one kind, read from the local favourites table a page at a time:
// the first page when the list opens, the next ones as the list scrolls within a screenful of the last
// row read, so however many favourites a member keeps, the list opens on one page and the rows in view.
// The rows read are the screen's own (its data source), which this fills and trims; the screen keeps its
// table and says when to read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"

namespace vorn::screens {

// What a list of favourites says when they cannot be read: never that there are none.
inline constexpr const char* kFavouritesUnreadableText = "收藏暂时无法读取，请稍后再试";

class FavouritePages {
  public:
    // Favourites read at once: a few screenfuls of rows.
    static constexpr std::int64_t kReadAtOnce = 24;

    // `rows`, an array, is the screen's and outlives this.
    explicit FavouritePages(platform::Dictionary& rows) : rows_(rows) {}
    FavouritePages(const FavouritePages&) = delete;
    FavouritePages& operator=(const FavouritePages&) = delete;

    // Replaces the rows with the first page of the favourites of `kind`, newest first. A page whose rows
    // are all unreadable adds nothing: the reading goes on to one that does. When the favourites cannot
    // be read, the person is told so (kFavouritesUnreadableText), and the empty list says so too.
    void readFirst(std::int32_t kind);
    // While the table's rows in view come within a screenful of the last row read, reads on into the
    // rows; the table lays out only the rows added (those read before keep their cells and heights). A
    // page that cannot be read ends this reading; the next one starts where it stopped.
    void readOnNearTheEnd(platform::TableView& table);
    // The same on the next turn of the loop, while `owner` (which holds this and the table) lives: a
    // table's offset also moves while it lays itself out (a shorter list pulls it back inside), and the
    // rows must not change under that layout. For a screen's didScroll.
    void readOnSoon(std::weak_ptr<const void> owner, platform::TableView& table);
    // Takes out of the rows every favourite of the record's id; answers the rows it took, for the
    // table's deleteRows. The rows read around them stay, and so does where reading goes on.
    std::vector<platform::IndexPath> forget(const platform::Dictionary& record);
    // Removes the record's favourite of the kind from the table of favourites and forgets it, answering
    // the rows it took. When the table could not take the change, none: the person is told
    // "删除收藏失败" and the rows stay.
    std::optional<std::vector<platform::IndexPath>> removeFavourite(const platform::Dictionary& record);
    // Removes the favourite as above, takes its rows out of `table` (animated, the rows below moving up)
    // and reads on if the list now ends in view.
    void deleteFavourite(const platform::Dictionary& record, platform::TableView& table);

    // Whether every favourite of the kind has been read into the rows.
    bool readToTheEnd() const { return !readBefore_.has_value(); }
    // What the panel over an empty list says: `noneText`, or kFavouritesUnreadableText while the last
    // first page could not be read and no row has been read since.
    const char* emptyListText(const char* noneText) const {
        return unreadable_ ? kFavouritesUnreadableText : noneText;
    }

  private:
    // False when the page could not be read.
    bool readNextPage();

    platform::Dictionary& rows_;
    std::int32_t kind_ = 0;
    // The favourites table's row the next page is read before; none once the oldest favourite was read.
    std::optional<std::int64_t> readBefore_;
    // The first page could not be read, and no row has been read since: an empty list is no sign that
    // there are none.
    bool unreadable_ = false;
};

}  // namespace vorn::screens
