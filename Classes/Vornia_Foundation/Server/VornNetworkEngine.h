// The older request engine: tab requests and the device registration on the remembered remote host,
// reported to one callback as a SimpleResult. The start-up creates it; nothing sends through it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Server/SimpleResult.h"
#include "Platform/Net/HttpEngine.h"

namespace vorn {

class VornNetworkEngine : public platform::HttpEngine {
  public:
    // An empty callback drops the result.
    using Callback = std::function<void(const SimpleResult& result)>;

    static constexpr std::size_t kCacheMemoryCost = 500;
    static constexpr std::string_view kNetworkFailureMessage = "网络连接出现问题。请稍后再试";
    static constexpr std::string_view kUnreadableReplyMessage = "无法从服务器获取所需的信息。请稍后再试!";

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

    // The addresses the two requests go to. The tab name and id are escaped so that they cannot change
    // the address's structure; the parameter text keeps its pairs.
    static std::string tabRequestUrl(std::string_view tabName, std::string_view tabId,
                                     std::string_view parameterString);
    static std::string deviceInfoUrl(std::string_view parameterString);
    // A reply body unwrapped as the request engine does: status 1 with the value, or status 0.
    static SimpleResult processResult(std::string_view body);

  private:
    void submit(const std::string& url, Callback callback);
};

}  // namespace vorn
