// Reshapes parsed server replies into the lists of dictionaries that list screens, galleries and banners
// show. Every item stays the server's own record (or a new record with the keys named here); every
// list or record answered is new. "Nothing" is JSON null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

class VornJsonParser {
  public:
    using Dictionary = platform::Dictionary;

    // Splash pictures: {"pictureURL": url} per entry of "imageURL"; nothing for no input.
    // The most pictures one list from the server may make the application show or fetch (a build setting):
    // the picture lists below keep that many and leave the rest out with a log line.
    static std::size_t mostListedPictures();

    static Dictionary parseImageUrlFromLoadingPage(const Dictionary& reply);
    // {"DataList": the page's items, "Title": title} and the page fields the reply holds.
    static Dictionary parseListDataFromPhotoInfoTabList(const Dictionary& reply, std::string_view title,
                                                        std::int64_t index);
    // {"<index>": {"DataList": the first `max` items (all when negative), "Title", "count", "current"}}.
    static Dictionary parseListDataFromPhotoInfoTabList(const Dictionary& reply, std::int64_t max,
                                                        std::string_view title, std::int64_t index);
    static Dictionary parseListDataFromPhotoInfoTabCatagory(const Dictionary& list);
    static Dictionary parseListDataFromAboutTeamDictionary(const Dictionary& reply);
    static Dictionary parseQRPlatformList(const Dictionary& reply);
    // The download text of a share message, built from the iOS ("005") and Android ("007") entries.
    static std::string getDownloadLink(const Dictionary& platforms);
    static Dictionary parseMerchantInfoFromAboutMerchant(const Dictionary& reply);
    // Banners with a picture, each with "ImageUrl" added; nothing for no input.
    static Dictionary parseAdvertiseImageUrl(const Dictionary& banners);
    static Dictionary parseVideoGalleryListFromVideoGalleryList(const Dictionary& list);
    static Dictionary abstractSimpleDataFromFirstPicture(const Dictionary& galleries);
    // Home pictures "largePic1..8" or "pic1..8", the family chosen by the screen's height in pixels.
    static Dictionary parseImageUrlFromHomePage(const Dictionary& reply, int screenPixelHeight);
    static Dictionary parseImageUrlFromHomePageV2(const Dictionary& reply, std::int64_t imageCount,
                                                  int screenPixelHeight);
    static Dictionary parseImageUrlFromHomePageImageCount(const Dictionary& reply, std::int64_t imageCount);
    static Dictionary parseImageListFromAboutMerchant(const Dictionary& reply);
    static Dictionary parseImagesFromSingleBranchesEnquiry(const Dictionary& reply);
    static Dictionary parseImageUrlFromLadingPage(const Dictionary& galleries);
    static Dictionary parseImageUrlFromPhotoGalleryList(const Dictionary& galleries);
    static Dictionary parseTitleAndUrlFromPhotoGalleryList(const Dictionary& galleries);
    static Dictionary parsePhotoTabInfoDetailFromPhotoTabInfo(const Dictionary& value);
    static Dictionary parse2RowsPhotoGalleryListFromFirstPicture(const Dictionary& list);
    static Dictionary parse3RowsPhotoGalleryListFromFirstPicture(const Dictionary& list);
    static Dictionary parsePhotoGalleryListFromPhotoGalleryLevel2ByPage(const Dictionary& reply);
    static Dictionary parse3RowsPhotoGalleryListFromPhotoGalleryLevel2ByPage(const Dictionary& reply);
    static Dictionary abstractPhotoGalleryListFrom2Or3RowsGalleryList(const Dictionary& rows);
    static Dictionary abstractPhotoGalleryListFromPhotoGalleryLevel2List(const Dictionary& rows);
    static Dictionary abstract3RowsPhotoGalleryListFromPhotoGalleryList(const Dictionary& rows);
    static Dictionary abstractSimpleDataFrom3RowPhotoGalleryList(const Dictionary& rows);
    static Dictionary abstractSimpleDataFromFirstPictureList(const Dictionary& rows);

    // The items of a list cut into rows of `size`; the last row holds what is left.
    static Dictionary rowsOf(const Dictionary& list, std::size_t size);
    static Dictionary flatten(const Dictionary& rows);
};

}  // namespace vorn
