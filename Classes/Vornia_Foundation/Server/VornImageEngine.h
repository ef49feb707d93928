// The picture engine: remote pictures by whole URL, whole or in a size variant of the picture server,
// through the response cache of its own (the HTTP engine's default folder).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Net/HttpEngine.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageCodec.h"

namespace vorn {

class VornImageEngine : public platform::HttpEngine, public std::enable_shared_from_this<VornImageEngine> {
  public:
    using Completion = platform::HttpEngine::ImageCompletion;
    using ErrorHandler = platform::HttpEngine::ImageErrorHandler;
    // The decoded picture, with the bytes it was decoded from (to be kept in the picture cache).
    using PictureCompletion = std::function<void(const platform::ImagePtr& picture, const std::string& bytes,
                                                 const std::string& url)>;

    static std::shared_ptr<VornImageEngine> sharedEngine();
    // Replaces the shared engine by a new one (a new start-up, or a test).
    static std::shared_ptr<VornImageEngine> resetSharedEngine();

    VornImageEngine() = default;

    // The picture at `url`. An address that is not a valid URL reaches `onError` with the address.
    void loadImage(const std::string& url, Completion onCompletion, ErrorHandler onError);
    // The picture's size variant (see `sizeVariantUrl`). An address without an extension reaches
    // `onError` with the address.
    void loadImage(const std::string& url, double width, double height, Completion onCompletion,
                   ErrorHandler onError);

    // The picture server's name for a picture at a size: "_r<width>x<height>" before the extension, the
    // sizes cut to whole numbers; none when the last path component has no extension.
    // The picture decoded to cover `box` (the screen when the box is empty: a picture is never shown
    // larger), answered exactly once. A stored copy that does not decode is forgotten and fetched again,
    // once; a picture from the server that does not decode is not kept, is logged, and reaches `onError`
    // with kCannotDecodeContentData.
    void loadPicture(const std::string& url, PictureCompletion onPicture, ErrorHandler onError,
                     platform::codec::PixelBox box = {});
    void loadPicture(const std::string& url, double width, double height, PictureCompletion onPicture,
                     ErrorHandler onError, platform::codec::PixelBox box = {});

    // The same from the server, its reply not stored here: for a caller that keeps the picture's bytes
    // itself (a photo of megabytes is then written once).
    void loadPictureUnstored(const std::string& url, PictureCompletion onPicture, ErrorHandler onError,
                             platform::codec::PixelBox box = {});

    static std::optional<std::string> sizeVariantUrl(std::string_view url, double width, double height);

  private:
    // `stored`: through the response cache (a stored copy that does not decode is fetched again once
    // when `mayFetchAgain`); otherwise from the network, not stored.
    struct Source {
        bool stored = true;
        bool mayFetchAgain = true;
    };
    void loadPicture(const std::string& url, Source source, platform::codec::PixelBox box,
                     PictureCompletion onPicture, ErrorHandler onError);
    void answerNoVariant(const std::string& url, ErrorHandler onError);
};

}  // namespace vorn
