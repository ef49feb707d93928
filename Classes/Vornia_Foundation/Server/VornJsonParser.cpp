/*
 * Reshapes parsed server replies into what screens show: picture lists, pages with their items,
 * rows of two or three, and short summaries. The public methods are mostly thin and lean on the
 * helpers at the top, with `rowsOf` and `flatten` as the pair that cuts lists into rows and joins
 * them again. The input is left unchanged and the results are new values; nothing is remembered
 * between calls. Several methods answer null when nothing came in, so a caller can tell that from
 * an empty list. Picture lists whose length the server decides are mostly cut to a limit.
 */
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

using platform::Dictionary;

// The comparison is "greater than", so a screen of exactly 960 pixels does not count as tall.
constexpr int kTallScreenPixelHeight = 960;
// The highest number tried, not a number expected: "pic1" to "pic8", and the same for "largePic".
constexpr std::int64_t kHomePictureCount = 8;
constexpr std::int64_t kMerchantPictureCount = 5;

// A missing key and an explicit null are treated alike. Empty text, 0 and false count as something
// here; `isPresent` also rules out the empty text.
bool isNothing(const Dictionary& value) {
    return platform::isAbsent(value) || value.is_null();
}

// A value is present when it is there and is neither null nor the empty text.
bool isPresent(const Dictionary& value) {
    return !isNothing(value) && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

// Copies `key` from `from` to `to` when `from` holds a value under it.
void copyIfHeld(const Dictionary& from, Dictionary& to, std::string_view key) {
    // A missing value leaves the key out of `to` rather than storing null, so a reader can test
    // for the key. An empty text is copied.
    const Dictionary& value = platform::valueForKey(from, key);
    if (!isNothing(value)) {
        to[std::string(key)] = value;
    }
}

// Lets loops run over a value of any type. The answer refers to the argument itself or to the one
// static empty list, so the argument must live as long as the answer is used.
const Dictionary& listOrEmpty(const Dictionary& value) {
    static const Dictionary empty = Dictionary::array();
    return value.is_array() ? value : empty;
}

// A picture list longer than a phone can sensibly show (a splash of 10,000 pictures) would take memory
// and downloads in proportion: the rest is left out.
void keepMostListedPictures(Dictionary& pictures, std::string_view what) {
    const std::size_t most = VornJsonParser::mostListedPictures();
    // With a limit of 100, a list of 130 loses its last 30, while one of exactly 100 stays as it
    // is and is not logged. The type test comes first because only a list can be cut.
    if (pictures.is_array() && pictures.size() > most) {
        platform::logLine(platform::format("%@: %d pictures listed, the first %d kept", what,
                                           static_cast<std::int64_t>(pictures.size()),
                                           static_cast<std::int64_t>(most)));
        pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(most), pictures.end());
    }
}

Dictionary imageUrlEntry(const Dictionary& url) {
    return Dictionary{{"ImageUrl", url}};
}

// {"ImageUrl": value} for every present "<prefix><n>", n from 1 to `count`.
Dictionary numberedPictures(const Dictionary& reply, std::string_view prefix, std::int64_t count) {
    // Gaps are skipped and the order of the numbers is kept, but the number itself is lost: with
    // "pic1" and "pic3" present and a count of 5, the result has two entries. A count of 0 or less
    // gives an empty list.
    Dictionary pictures = Dictionary::array();
    for (std::int64_t n = 1; n <= count; ++n) {
        const Dictionary& value = platform::valueForKey(reply, platform::format("%@%d", prefix, n));
        if (isPresent(value)) {
            pictures.push_back(imageUrlEntry(value));
        }
    }
    return pictures;
}

bool hasAnyNonBlank(const Dictionary& reply, std::string_view prefix, std::int64_t count) {
    for (std::int64_t n = 1; n <= count; ++n) {
        // One hit settles the answer, so the remaining numbers are not looked up.
        if (!platform::isBlankValue(platform::valueForKey(reply, platform::format("%@%d", prefix, n)))) {
            return true;
        }
    }
    return false;
}

// Picks one of the two picture sets as a whole and never mixes them: if "largePic" is chosen and
// only "largePic2" is there, the result is that one picture, even beside a full "pic" set.
Dictionary picturesChosenByScreenHeight(const Dictionary& reply, std::int64_t count, int screenPixelHeight) {
    const bool hasLarge = hasAnyNonBlank(reply, "largePic", count);
    const bool hasSmall = hasAnyNonBlank(reply, "pic", count);
    if (!hasLarge && !hasSmall) {
        return Dictionary::array();
    }
    // The preferred set gives way to the other when it is empty. At 1136 pixels with only "pic"
    // values, `hasLarge` is false and "pic" is used. At 960 with both sets, "pic" is used; with
    // only large ones, `!hasSmall` is true and "largePic" is used.
    const bool useLarge = screenPixelHeight > kTallScreenPixelHeight ? hasLarge : !hasSmall;
    return numberedPictures(reply, useLarge ? "largePic" : "pic", count);
}

// The page list with its page fields, the items cut into rows of `rowSize`.
Dictionary pageOfRows(const Dictionary& reply, std::size_t rowSize) {
    // The page fields are copied as the server sent them and do not count rows: five items in rows
    // of 2 make three rows, while "count" keeps the reply's value.
    Dictionary page = {
        {"DataList", VornJsonParser::rowsOf(platform::arrayForKey(reply, "pageList"), rowSize)}};
    for (const char* key : {"pageCount", "current", "count"}) {
        copyIfHeld(reply, page, key);
    }
    return page;
}

// Answered by value, so a loop over the result, or a local that holds it, owns its list.
Dictionary galleryDetails(const Dictionary& gallery) {
    return platform::arrayForKey(gallery, "photoGalleryDetailVOList");
}

// Draws on two levels: the picture comes from the nested detail record, the title and description
// from the gallery itself. Values that are missing are left out, so the summary may be an empty
// record.
Dictionary firstPictureSummary(const Dictionary& gallery) {
    Dictionary summary = Dictionary::object();
    const Dictionary& picture =
        platform::valueForKey(platform::dictionaryForKey(gallery, "photoGalleryDetailVO"), "pictureURL");
    if (!isNothing(picture)) {
        summary["pictureURL"] = picture;
    }
    copyIfHeld(gallery, summary, "title");
    copyIfHeld(gallery, summary, "briefDescription");
    return summary;
}

bool isNonEmptyRecord(const Dictionary& value) {
    return value.is_object() && !value.empty();
}

// Answers the whole text so far with the new piece at its end, not the piece alone. The first
// piece opens with a line break, later ones follow after a space: for the name "App" and the links
// L1 and L2 the result is a line break, then "AppiOS版本:L1 AppAndroid版本:L2".
std::string downloadPiece(const std::string& text, const std::string& name, std::string_view platformName,
                          const std::string& link) {
    if (text.empty()) {
        return platform::format("\n%@%@版本:%@", name, platformName, link);
    }
    return platform::format("%@ %@%@版本:%@", text, name, platformName, link);
}

}  // namespace

// Five items in rows of 2 become [[a, b], [c, d], [e]]: the last row may be short and is not
// filled up. Anything but a list gives no rows.
Dictionary VornJsonParser::rowsOf(const Dictionary& list, std::size_t size) {
    Dictionary rows = Dictionary::array();
    for (const Dictionary& item : listOrEmpty(list)) {
        // The emptiness test must come first, since an empty list has no last row to measure. A
        // size of 0 matches no row once it holds an item, so everything would land in a single
        // row.
        if (rows.empty() || rows.back().size() == size) {
            rows.push_back(Dictionary::array());
        }
        rows.back().push_back(item);
    }
    return rows;
}

// Joins one level only, in order, and passes over rows that are not lists: [[a, b], "x", [c]]
// becomes [a, b, c].
Dictionary VornJsonParser::flatten(const Dictionary& rows) {
    Dictionary items = Dictionary::array();
    for (const Dictionary& row : listOrEmpty(rows)) {
        for (const Dictionary& item : listOrEmpty(row)) {
            items.push_back(item);
        }
    }
    return items;
}

std::size_t VornJsonParser::mostListedPictures() {
    return VORN_MOST_LISTED_PICTURES;
}

Dictionary VornJsonParser::parseImageUrlFromLoadingPage(const Dictionary& reply) {
    if (isNothing(reply)) {
        return nullptr;
    }
    Dictionary pictures = Dictionary::array();
    for (const Dictionary& url : platform::arrayForKey(reply, "imageURL")) {
        // The key here is "pictureURL", not the "ImageUrl" of the other picture lists. Addresses
        // are not checked, so an empty one stays in the list and counts towards the limit.
        pictures.push_back(Dictionary{{"pictureURL", url}});
    }
    keepMostListedPictures(pictures, "splash");
    return pictures;
}

Dictionary VornJsonParser::parseListDataFromPhotoInfoTabList(const Dictionary& reply, std::string_view title,
                                                             std::int64_t) {
    // Keeps the whole page list, unlike the overload below, which can cut it and files the page
    // under an index.
    Dictionary page = {{"DataList", platform::arrayForKey(reply, "pageList")}, {"Title", title}};
    for (const char* key : {"pageCount", "current", "count"}) {
        copyIfHeld(reply, page, key);
    }
    return page;
}

// Answers the page wrapped in a record whose one key is the index as text: index 2 gives {"2":
// {"DataList": ..., "Title": ...}}. That lets a caller keep the pages of several tabs apart.
Dictionary VornJsonParser::parseListDataFromPhotoInfoTabList(const Dictionary& reply, std::int64_t max,
                                                             std::string_view title, std::int64_t index) {
    const Dictionary& items = platform::arrayForKey(reply, "pageList");
    Dictionary kept = Dictionary::array();
    for (const Dictionary& item : items) {
        // A negative `max` means no limit, and 0 keeps nothing. The test stands before the push,
        // so with `max` 3 the loop stops at the fourth item.
        if (max >= 0 && static_cast<std::int64_t>(kept.size()) >= max) {
            break;
        }
        kept.push_back(item);
    }
    Dictionary page = {{"DataList", kept}, {"Title", title}};
    // "count" is the server's figure and may be larger than the number of items kept above.
    copyIfHeld(reply, page, "count");
    copyIfHeld(reply, page, "current");
    return Dictionary{{std::to_string(index), page}};
}

Dictionary VornJsonParser::parseListDataFromPhotoInfoTabCatagory(const Dictionary& list) {
    // Gives callers a list in every case: a value of another type becomes an empty one.
    return listOrEmpty(list);
}

Dictionary VornJsonParser::parseListDataFromAboutTeamDictionary(const Dictionary& reply) {
    return platform::arrayForKey(reply, "pageList");
}

Dictionary VornJsonParser::parseQRPlatformList(const Dictionary& reply) {
    return platform::arrayForKey(reply, "platformList");
}

// Joins the links of the two known platforms into one text, in the order of the list. If no entry
// fits, the text is empty.
std::string VornJsonParser::getDownloadLink(const Dictionary& platforms) {
    const std::string name = platform::Bundle::mainBundle().infoString("CFBundleDisplayName");
    std::string text;
    for (const Dictionary& entry : listOrEmpty(platforms)) {
        const Dictionary& link = platform::valueForKey(entry, "QRCodeLinks");
        // An entry without a link is passed over before its code is read, so no piece ends in an
        // empty address.
        if (!isPresent(link)) {
            continue;
        }
        const std::string code = platform::stringForKey(entry, "platformStoreCode");
        // Codes are compared as text, zeros included, so "5" would not match. Other codes add
        // nothing.
        if (code == "005") {
            text = downloadPiece(text, name, "iOS", platform::stringValue(link));
        } else if (code == "007") {
            text = downloadPiece(text, name, "Android", platform::stringValue(link));
        }
    }
    return text;
}

// Takes over a fixed set of fields. Anything else in the reply is dropped, so a new field has to
// be added to this list before a screen can see it.
Dictionary VornJsonParser::parseMerchantInfoFromAboutMerchant(const Dictionary& reply) {
    Dictionary merchant = Dictionary::object();
    for (const char* key : {"email", "fax", "name", "phone", "address", "postCode", "website", "latitude",
                            "longitude", "detailDescription"}) {
        copyIfHeld(reply, merchant, key);
    }
    return merchant;
}

Dictionary VornJsonParser::parseAdvertiseImageUrl(const Dictionary& banners) {
    if (isNothing(banners)) {
        return nullptr;
    }
    Dictionary withPictures = Dictionary::array();
    for (const Dictionary& banner : listOrEmpty(banners)) {
        const Dictionary& image = platform::valueForKey(banner, "image");
        if (isPresent(image)) {
            // The banner is copied whole and keeps its "image", so a screen still has its other
            // fields when the picture is tapped or shown.
            Dictionary copy = banner;
            copy["ImageUrl"] = image;
            withPictures.push_back(std::move(copy));
        }
    }
    keepMostListedPictures(withPictures, "banners");
    return withPictures;
}

Dictionary VornJsonParser::parseVideoGalleryListFromVideoGalleryList(const Dictionary& list) {
    return rowsOf(list, 2);
}

Dictionary VornJsonParser::abstractSimpleDataFromFirstPicture(const Dictionary& galleries) {
    Dictionary summaries = Dictionary::array();
    for (const Dictionary& gallery : listOrEmpty(galleries)) {
        // Empty records and values of other types are left out, so positions in the result may
        // differ from those in the input.
        if (isNonEmptyRecord(gallery)) {
            summaries.push_back(firstPictureSummary(gallery));
        }
    }
    return summaries;
}

Dictionary VornJsonParser::parseImageUrlFromHomePage(const Dictionary& reply, int screenPixelHeight) {
    if (isNothing(reply)) {
        return nullptr;
    }
    return picturesChosenByScreenHeight(reply, kHomePictureCount, screenPixelHeight);
}

// The caller sets how many numbers are tried: with a count of 4, "largePic1" to "largePic4" and
// "pic1" to "pic4".
Dictionary VornJsonParser::parseImageUrlFromHomePageV2(const Dictionary& reply, std::int64_t imageCount,
                                                       int screenPixelHeight) {
    return picturesChosenByScreenHeight(reply, imageCount, screenPixelHeight);
}

Dictionary VornJsonParser::parseImageUrlFromHomePageImageCount(const Dictionary& reply,
                                                               std::int64_t imageCount) {
    if (isNothing(reply)) {
        return nullptr;
    }
    // The screen height plays no part here: large pictures are not looked at even when the reply
    // has them.
    return numberedPictures(reply, "pic", imageCount);
}

Dictionary VornJsonParser::parseImageListFromAboutMerchant(const Dictionary& reply) {
    return numberedPictures(reply, "pic", kMerchantPictureCount);
}

Dictionary VornJsonParser::parseImagesFromSingleBranchesEnquiry(const Dictionary& reply) {
    return numberedPictures(reply, "pic", kMerchantPictureCount);
}

Dictionary VornJsonParser::parseImageUrlFromLadingPage(const Dictionary& galleries) {
    if (isNothing(galleries)) {
        return nullptr;
    }
    Dictionary items = Dictionary::array();
    for (const Dictionary& gallery : listOrEmpty(galleries)) {
        for (const Dictionary& item : galleryDetails(gallery)) {
            items.push_back(item);
        }
    }
    // The limit applies to the joined list, not to one gallery: with a limit of 100 and galleries
    // of 80 and 50 pictures, the second contributes its first 20.
    keepMostListedPictures(items, "gallery pictures");
    return items;
}

Dictionary VornJsonParser::parseImageUrlFromPhotoGalleryList(const Dictionary& galleries) {
    if (isNothing(galleries)) {
        return nullptr;
    }
    Dictionary firsts = Dictionary::array();
    for (const Dictionary& gallery : listOrEmpty(galleries)) {
        const Dictionary details = galleryDetails(gallery);
        // `front()` must not be called on an empty list. Galleries without pictures are skipped,
        // so with 2, 0 and 5 pictures there are two covers, and the second belongs to the third
        // gallery.
        if (!details.empty()) {
            firsts.push_back(details.front());
        }
    }
    keepMostListedPictures(firsts, "gallery covers");
    return firsts;
}

Dictionary VornJsonParser::parseTitleAndUrlFromPhotoGalleryList(const Dictionary& galleries) {
    if (isNothing(galleries)) {
        return nullptr;
    }
    Dictionary entries = Dictionary::array();
    for (const Dictionary& gallery : listOrEmpty(galleries)) {
        for (const Dictionary& item : galleryDetails(gallery)) {
            Dictionary entry = Dictionary::object();
            // Filled in order up to the first missing value.
            for (const auto& [from, to] :
                 {std::pair{"pictureURL", "ImageUrl"}, {"pictureTitle", "Title"}, {"id", "id"}}) {
                const Dictionary& value = platform::valueForKey(item, from);
                // The order of the three pairs matters because a gap ends the filling. With an
                // address and an id but no title, the entry holds "ImageUrl" alone; without an
                // address it stays empty.
                if (isNothing(value)) {
                    break;
                }
                entry[to] = value;
            }
            // Added even when nothing was filled in, so up to the limit the entries match the
            // pictures one for one.
            entries.push_back(std::move(entry));
        }
    }
    keepMostListedPictures(entries, "gallery pictures");
    return entries;
}

Dictionary VornJsonParser::parsePhotoTabInfoDetailFromPhotoTabInfo(const Dictionary& value) {
    return value;
}

Dictionary VornJsonParser::parse2RowsPhotoGalleryListFromFirstPicture(const Dictionary& list) {
    return rowsOf(list, 2);
}

Dictionary VornJsonParser::parse3RowsPhotoGalleryListFromFirstPicture(const Dictionary& list) {
    return rowsOf(list, 3);
}

Dictionary VornJsonParser::parsePhotoGalleryListFromPhotoGalleryLevel2ByPage(const Dictionary& reply) {
    return pageOfRows(reply, 2);
}

Dictionary VornJsonParser::parse3RowsPhotoGalleryListFromPhotoGalleryLevel2ByPage(const Dictionary& reply) {
    return pageOfRows(reply, 3);
}

Dictionary VornJsonParser::abstractPhotoGalleryListFrom2Or3RowsGalleryList(const Dictionary& rows) {
    return flatten(rows);
}

Dictionary VornJsonParser::abstractPhotoGalleryListFromPhotoGalleryLevel2List(const Dictionary& rows) {
    // Joining first closes the gaps of short rows, as when pages are put together: [[a, b, c],
    // [d]] becomes [[a, b], [c, d]].
    return rowsOf(flatten(rows), 2);
}

Dictionary VornJsonParser::abstract3RowsPhotoGalleryListFromPhotoGalleryList(const Dictionary& rows) {
    // The same for three in a row: [[a, b], [c, d]] becomes [[a, b, c], [d]].
    return rowsOf(flatten(rows), 3);
}

// Here the items are pictures themselves, so the address lies directly in them and "pictureTitle"
// is renamed to "title", the key that gallery summaries use. Empty records and values of other
// types are skipped.
Dictionary VornJsonParser::abstractSimpleDataFrom3RowPhotoGalleryList(const Dictionary& rows) {
    Dictionary summaries = Dictionary::array();
    for (const Dictionary& item : flatten(rows)) {
        if (!isNonEmptyRecord(item)) {
            continue;
        }
        Dictionary summary = Dictionary::object();
        copyIfHeld(item, summary, "pictureURL");
        const Dictionary& title = platform::valueForKey(item, "pictureTitle");
        if (!isNothing(title)) {
            summary["title"] = title;
        }
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

// Unlike `abstractSimpleDataFromFirstPicture`, this takes rows and does not skip empty galleries:
// they give an empty summary, so positions match those of the flattened rows.
Dictionary VornJsonParser::abstractSimpleDataFromFirstPictureList(const Dictionary& rows) {
    Dictionary summaries = Dictionary::array();
    for (const Dictionary& row : listOrEmpty(rows)) {
        for (const Dictionary& gallery : listOrEmpty(row)) {
            summaries.push_back(firstPictureSummary(gallery));
        }
    }
    return summaries;
}

}  // namespace vorn
