// The older request engine: tab requests, the device registration, the captcha picture and picture
// thumbnails on the remembered remote host, each reported to one callback. The start-up creates it;
// nothing sends through it.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Server/SimpleResult.h"
#include "Platform/Net/HttpEngine.h"

namespace vorn {

class VornNetworkEngine : public platform::HttpEngine {
  public:
    // An empty callback drops the result.
    using Callback = std::function<void(const SimpleResult& result)>;
    // A picture's bytes as the server sent them.
    using PictureCallback = std::function<void(const std::string& picture)>;
    // The same, with the value the caller handed over to be given back.
    using TaggedPictureCallback = std::function<void(const std::string& picture, const std::any& tag)>;

    static constexpr std::size_t kCacheMemoryCost = 500;
    static constexpr std::string_view kNetworkFailureMessage = "网络连接出现问题。请稍后再试";
    static constexpr std::string_view kUnreadableReplyMessage = "无法从服务器获取所需的信息。请稍后再试!";
    static constexpr std::string_view kNoAuthCodeMessage = "未能取得验证码。请稍后再试!";
    static constexpr std::string_view kServerUnreachableMessage = "无法连接到服务器.请检查您的网络后重试!";
    // Shown in place of a captcha that could not be had.
    static constexpr std::string_view kAuthCodeRefreshPicture = "press-refresh.png";

    // The first call creates the engine; every call remembers `hostName` as the remote host.
    static std::shared_ptr<VornNetworkEngine> sharedEngine(std::string_view hostName);
    static std::shared_ptr<VornNetworkEngine> sharedEngine();
    static const std::string& getRemoteHost();

    explicit VornNetworkEngine(std::string hostName);

    std::size_t cacheMemoryCost() const override { return kCacheMemoryCost; }
    std::string cacheDirectoryName() const override;  // "cache_dir" under the caches folder

    void submitTabRequestByTabName(std::string_view tabName, std::string_view tabId,
                                   std::string_view parameterString, Callback callback);
    void submitDeviceInfo(std::string_view parameterString, Callback callback);

    // The captcha picture, always from the network: status 1 with the picture's bytes in `jsonObj`, or
    // status 0 with the refresh picture of the bundle and a message.
    void getAuthCodeImage(Callback callback);
    // The thumbnail of a picture (see `thumbnailUrl`). A failed fetch is logged and delivers nothing;
    // an empty address, or one without an extension, sends nothing.
    void getImageFromUrl(std::string_view url, double width, double height, PictureCallback callback);
    // The same; `tag` is handed back with the picture.
    void getImageFromUrlWithSR(std::any tag, std::string_view url, double width, double height,
                               TaggedPictureCallback callback);

    // The addresses the two requests go to. The tab name and id are escaped so that they cannot change
    // the address's structure; the parameter text keeps its pairs.
    static std::string tabRequestUrl(std::string_view tabName, std::string_view tabId,
                                     std::string_view parameterString);
    static std::string deviceInfoUrl(std::string_view parameterString);
    static std::string authCodeUrl();
    // The picture server's thumbnail: "_r<width>x<height>p" before the extension, the sizes cut to whole
    // numbers, the address escaped; none for an empty address or one without an extension.
    static std::optional<std::string> thumbnailUrl(std::string_view url, double width, double height);
    // A reply body unwrapped as the request engine does: status 1 with the value, or status 0.
    static SimpleResult processResult(std::string_view body);

  private:
    void submit(const std::string& url, Callback callback);
    void fetchThumbnail(std::string_view url, double width, double height, PictureCallback callback);
};

}  // namespace vorn
