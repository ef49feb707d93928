/*
 * Checks the parsers that reshape server replies into the lists the screens show, by comparing
 * whole Dictionary values with expected JSON. In the first two tables each row calls its parser
 * while the table is built, and the loop below only compares; the home picture and download link
 * tables hold inputs and call the parser in the loop. The test of the picture limit builds its
 * input from the limit the parser itself reports. Only the download links need a fixture, because
 * their text includes a name read from the bundle.
 */
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;
using P = VornJsonParser;

// Expected values go through the same parser as the inputs, so spacing and line breaks between
// JSON tokens in the literals do not affect a comparison.
Dictionary json(const char* text) {
    return Dictionary::parse(text);
}

// The empty result differs by parser, and callers can see the difference: without input the
// loading page and the banners give null, the category, QR platform and branch parsers give an
// empty array, and the photo info list still gives an object with its title and an empty DataList.
TEST(JsonParser, ListParsersTable) {
    // The list has five items while count says 12, so a parser that took its length from count
    // would show up in the rows below. Five items also leave a last row of one when the page is
    // cut into pairs.
    const Dictionary page = json(R"({"pageList":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5}],
                                      "count":12,"current":1,"pageCount":5})");
    // With a maximum, the photo info list is wrapped under its index as a text key and pageCount
    // is dropped: maximum 3 and index 2 give the first three items under "2". A negative maximum
    // sets no bound here, so all five items stay.
    const struct {
        // Entries without usable data are treated in two ways. Banners whose image is null, empty
        // or absent are dropped, and so are empty merchant pictures. The title and url parser
        // keeps an entry for each picture but stops reading it at the first missing field: a
        // picture with a url and an id but no title gives only ImageUrl, and one with only a title
        // gives an empty object.
        const char* name;
        // Holds a whole parsed value, or just a size converted to one where only the number of
        // entries matters, as in the negative maximum and team rows, which compare with 5.
        Dictionary actual;
        Dictionary expected;
    } cases[] = {
        {"page without pageList", P::parseListDataFromPhotoInfoTabList(json(R"({"count":3})"), "News", 0),
         json(R"({"DataList":[],"Title":"News","count":3})")},
        {"page", P::parseListDataFromPhotoInfoTabList(page, "News", 4),
         json(R"({"DataList":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5}],"Title":"News",
                   "pageCount":5,"current":1,"count":12})")},
        {"no input still titled", P::parseListDataFromPhotoInfoTabList(nullptr, "T", 0),
         json(R"({"DataList":[],"Title":"T"})")},
        {"max 3 index 2", P::parseListDataFromPhotoInfoTabList(page, 3, "T", 2),
         json(R"({"2":{"DataList":[{"id":1},{"id":2},{"id":3}],"Title":"T","count":12,"current":1}})")},
        {"negative max keeps all",
         P::parseListDataFromPhotoInfoTabList(page, -1, "T", 0)["0"]["DataList"].size(), 5},
        {"loading page", P::parseImageUrlFromLoadingPage(json(R"({"imageURL":["a","b"]})")),
         json(R"([{"pictureURL":"a"},{"pictureURL":"b"}])")},
        {"loading page, no input", P::parseImageUrlFromLoadingPage(nullptr), nullptr},
        {"category copy", P::parseListDataFromPhotoInfoTabCatagory(json("[1,2]")), json("[1,2]")},
        {"category, no input", P::parseListDataFromPhotoInfoTabCatagory(nullptr), Dictionary::array()},
        {"team", P::parseListDataFromAboutTeamDictionary(page).size(), 5},
        {"QR platforms, no input", P::parseQRPlatformList(nullptr), Dictionary::array()},
        {"merchant",
         P::parseMerchantInfoFromAboutMerchant(json(R"({"name":"M","fax":null,"x":1,"phone":"1"})")),
         json(R"({"name":"M","phone":"1"})")},
        {"banners",
         P::parseAdvertiseImageUrl(
             json(R"([{"image":"a.png","id":1},{"image":null},{"image":""},{"id":4}])")),
         json(R"([{"image":"a.png","id":1,"ImageUrl":"a.png"}])")},
        {"banners, no input", P::parseAdvertiseImageUrl(nullptr), nullptr},
        {"first pictures",
         P::abstractSimpleDataFromFirstPicture(
             json(R"([{"photoGalleryDetailVO":{"pictureURL":"p"},"title":"t"},{}])")),
         json(R"([{"pictureURL":"p","title":"t"}])")},
        {"gallery items flat",
         P::parseImageUrlFromLadingPage(
             json(R"([{"photoGalleryDetailVOList":[1,2]},{"photoGalleryDetailVOList":[3]}])")),
         json("[1,2,3]")},
        {"first item of each gallery",
         P::parseImageUrlFromPhotoGalleryList(
             json(R"([{"photoGalleryDetailVOList":[1,2]},{},{"photoGalleryDetailVOList":[3]}])")),
         json("[1,3]")},
        {"title and url up to the first missing",
         P::parseTitleAndUrlFromPhotoGalleryList(json(R"([{"photoGalleryDetailVOList":[
             {"pictureURL":"u","pictureTitle":"t","id":1},{"pictureURL":"u","id":2},{"pictureTitle":"t"}]}])")),
         json(R"([{"ImageUrl":"u","Title":"t","id":1},{"ImageUrl":"u"},{}])")},
        {"detail is its input", P::parsePhotoTabInfoDetailFromPhotoTabInfo(json(R"({"a":1})")),
         json(R"({"a":1})")},
        {"level 2 page in rows", P::parsePhotoGalleryListFromPhotoGalleryLevel2ByPage(page),
         json(
             R"({"DataList":[[{"id":1},{"id":2}],[{"id":3},{"id":4}],[{"id":5}]],"pageCount":5,"current":1,"count":12})")},
        {"simple data of rows",
         P::abstractSimpleDataFrom3RowPhotoGalleryList(
             json(R"([[{"pictureURL":"u","pictureTitle":"t"},{}],[{"pictureURL":"v"}]])")),
         json(R"([{"pictureURL":"u","title":"t"},{"pictureURL":"v"}])")},
        {"first picture list of rows",
         P::abstractSimpleDataFromFirstPictureList(
             json(R"([[{"photoGalleryDetailVO":{"pictureURL":"p"},"briefDescription":"b"}],[]])")),
         json(R"([{"pictureURL":"p","briefDescription":"b"}])")},
        {"merchant pictures",
         P::parseImageListFromAboutMerchant(json(R"({"pic1":"a","pic2":"","pic5":"e","pic6":"f"})")),
         json(R"([{"ImageUrl":"a"},{"ImageUrl":"e"}])")},
        {"branch pictures, no input", P::parseImagesFromSingleBranchesEnquiry(nullptr), Dictionary::array()},
        {"home pictures by count",
         P::parseImageUrlFromHomePageImageCount(json(R"({"pic1":"a","pic3":"c"})"), 3),
         json(R"([{"ImageUrl":"a"},{"ImageUrl":"c"}])")},
    };
    // EXPECT_EQ does not stop the test, so one run reports each row that differs, and the name
    // tells which.
    for (const auto& [name, actual, expected] : cases) {
        EXPECT_EQ(actual, expected) << name;
    }
}

TEST(JsonParser, RowListsTable) {
    // Five does not divide by two or three, so each cut must keep a short last row: [5] for pairs,
    // [4,5] for threes. The row with exactly three items checks that a full last row is not
    // followed by an empty one.
    const Dictionary five = json("[1,2,3,4,5]");
    const struct {
        Dictionary actual;
        // Kept as text because it serves twice: parsed for the comparison and printed as the row's
        // label. In the regrouping rows, items move across the old row bounds: [[1,2,3],[4,5]] cut
        // into pairs puts 3 next to 4.
        const char* expected;
    } cases[] = {
        {P::parseVideoGalleryListFromVideoGalleryList(five), "[[1,2],[3,4],[5]]"},
        {P::parse2RowsPhotoGalleryListFromFirstPicture(five), "[[1,2],[3,4],[5]]"},
        {P::parse3RowsPhotoGalleryListFromFirstPicture(five), "[[1,2,3],[4,5]]"},
        {P::parse3RowsPhotoGalleryListFromFirstPicture(json("[1,2,3]")), "[[1,2,3]]"},
        {P::parse2RowsPhotoGalleryListFromFirstPicture(nullptr), "[]"},
        {P::abstractPhotoGalleryListFrom2Or3RowsGalleryList(json("[[1,2],[3]]")), "[1,2,3]"},
        {P::abstractPhotoGalleryListFromPhotoGalleryLevel2List(json("[[1,2,3],[4,5]]")), "[[1,2],[3,4],[5]]"},
        {P::abstract3RowsPhotoGalleryListFromPhotoGalleryList(json("[[1,2],[3,4],[5]]")), "[[1,2,3],[4,5]]"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, json(expected)) << expected;
    }
}

TEST(JsonParser, PictureListsKeepAtMostTheBuildsLimit) {
    // Asked of the parser rather than written as a number, so the test holds for whatever limit
    // the build has.
    const std::size_t most = P::mostListedPictures();
    Dictionary urls = Dictionary::array();
    Dictionary banners = Dictionary::array();
    Dictionary galleries = Dictionary::array();
    // Runs 50 entries past the limit, so a parser that does not cut its list fails the size check.
    for (std::size_t i = 0; i < most + 50; ++i) {
        urls.push_back("p" + std::to_string(i) + ".png");
        banners.push_back(Dictionary{{"image", urls.back()}});
        // Each gallery holds exactly one picture. The number of galleries and the number of
        // pictures are therefore the same, and one expected size suits the parser that takes the
        // first item of each gallery as well as those that take all items.
        galleries.push_back(Dictionary{
            {"photoGalleryDetailVOList", Dictionary::array({Dictionary{{"pictureURL", urls.back()}}})}});
    }
    const Dictionary splash = P::parseImageUrlFromLoadingPage(Dictionary{{"imageURL", urls}});
    // Has to stop the test on a mismatch, because the next line reads the last entry and that
    // means something only when the size is right.
    ASSERT_EQ(splash.size(), most);
    // Shows which end is cut: with a limit of 100, say, the last entry would be p99.png, so the
    // start of the list is kept and the surplus at the end is dropped.
    EXPECT_EQ(splash.back()["pictureURL"], urls[most - 1]);
    EXPECT_EQ(P::parseAdvertiseImageUrl(banners).size(), most);
    EXPECT_EQ(P::parseImageUrlFromPhotoGalleryList(galleries).size(), most);
    EXPECT_EQ(P::parseImageUrlFromLadingPage(galleries).size(), most);
    EXPECT_EQ(P::parseTitleAndUrlFromPhotoGalleryList(galleries).size(), most);
}

// The height chooses between the pic and largePic families: 1136 takes the large one, 960 the
// small one. The other family is used only when the chosen one has no picture at all, so the full
// reply at 1136 gives L2 alone, without p1 or p3. A picture name of blanks counts as none.
TEST(JsonParser, HomePicturesFollowTheScreenHeight) {
    const Dictionary reply = json(R"({"pic1":"p1","pic2":"p2","pic3":"p3","largePic2":"L2"})");
    const Dictionary onlySmall = json(R"({"pic1":"p1"})");
    const Dictionary onlyLarge = json(R"({"largePic4":"L4"})");
    const struct {
        Dictionary reply;
        int height;
        const char* expected;
    } cases[] = {
        {reply, 1136, R"([{"ImageUrl":"L2"}])"},  // the large family, holes not filled from the other
        {reply, 960, R"([{"ImageUrl":"p1"},{"ImageUrl":"p2"},{"ImageUrl":"p3"}])"},
        {onlySmall, 1136, R"([{"ImageUrl":"p1"}])"},
        {onlyLarge, 960, R"([{"ImageUrl":"L4"}])"},
        {json(R"({"pic1":"  "})"), 960, "[]"},
    };
    for (const auto& [input, height, expected] : cases) {
        EXPECT_EQ(P::parseImageUrlFromHomePage(input, height), json(expected))
            << expected << " at " << height;
    }
    // No reply gives null, whereas a reply without usable pictures gives an empty array, as the
    // blank row above shows.
    EXPECT_EQ(P::parseImageUrlFromHomePage(nullptr, 960), nullptr);
    // At the same height where the method above picks L2, this one gives the small picture p1 for
    // a second argument of 1, and an empty array for 0.
    EXPECT_EQ(P::parseImageUrlFromHomePageV2(reply, 1, 1136), json(R"([{"ImageUrl":"p1"}])"));
    EXPECT_EQ(P::parseImageUrlFromHomePageV2(reply, 0, 1136), Dictionary::array());
}

class DownloadLinkTest : public testing::EnvironmentTest {
  protected:
    // The base class sets up first, since the bundle folder written to here is part of its
    // environment.
    void SetUp() override {
        EnvironmentTest::SetUp();
        bundle_.write("Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleDisplayName</key><string>Shop</string></dict></plist>)");
    }
};

// Each known platform adds the bundle's display name, a label and its link: code 005 gives "Shop"
// + "iOS版本:" + "i", code 007 the Android label. Pieces are joined by a space after one leading
// newline. An empty link, an unknown code or a null code adds no piece, and without pieces the
// newline is left out too, so the result is an empty string.
TEST_F(DownloadLinkTest, JoinsThePiecesOfKnownPlatforms) {
    const struct {
        const char* platforms;
        std::string expected;
    } cases[] = {
        {R"([{"platformStoreCode":"005","QRCodeLinks":"i"},{"platformStoreCode":"007","QRCodeLinks":"a"}])",
         "\nShopiOS版本:i ShopAndroid版本:a"},
        {R"([{"platformStoreCode":"007","QRCodeLinks":"a"}])", "\nShopAndroid版本:a"},
        {R"([{"platformStoreCode":"005","QRCodeLinks":""}])", ""},
        {R"([{"platformStoreCode":"009","QRCodeLinks":"x"},{"platformStoreCode":null,"QRCodeLinks":"y"}])",
         ""},
        {"[]", ""},
        {"null", ""},
    };
    for (const auto& [platforms, expected] : cases) {
        EXPECT_EQ(P::getDownloadLink(json(platforms)), expected) << platforms;
    }
}

}  // namespace
}  // namespace vorn
