// The network load that every picture view shares: one load at a time (a call while one is in flight
// is ignored, its picture is the one that will show), a spinner while it runs, the picture faded in
// and saved to the picture cache on request, and the owner's callback object told with the view's
// index. A picture view derives from it beside its view class and decides what showing a picture or a
// failure means for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Widgets/ImageLoadCallback.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Image.h"

namespace vorn {

class PictureLoading {
  public:
    static constexpr double kFadeSeconds = 0.25;
    static constexpr double kSpinnerSide = 20;

    struct Request {
        std::string text;                         // the address as the owner gave it
        std::optional<platform::Size> dimension;  // ask for a resized copy shown at this size
        bool animated = false;                    // fade the host in
        bool saveToLocal = false;                 // keep the picture in the picture cache
        bool cacheFirst = false;                  // a resized copy already in the cache is shown at once
    };
    using Show = std::function<void(const platform::ImagePtr& picture)>;
    using Failed = std::function<void()>;

    PictureLoading(const PictureLoading&) = delete;
    PictureLoading& operator=(const PictureLoading&) = delete;

    bool isLoading() const { return loading_; }
    platform::ActivityIndicatorView* loadingView() const { return spinner_.get(); }
    void setActivityIndicatorViewStyle(platform::ActivityIndicatorStyle style);
    // The object told of the loads, held until replaced.
    void setCallback(std::shared_ptr<ImageLoadCallback> callback) { callback_ = std::move(callback); }
    const std::shared_ptr<ImageLoadCallback>& callback() const { return callback_; }
    std::int64_t index() const { return index_; }
    void setIndex(std::int64_t index) { index_ = index; }

  protected:
    explicit PictureLoading(platform::View& host) : host_(host) {}
    ~PictureLoading() = default;

    // The grey spinner, centred, hidden while stopped, at `index` among the host's subviews (on top
    // without one). Made once.
    void addSpinner(std::optional<std::size_t> index = std::nullopt);
    void centreSpinner();
    void startSpinner();
    void stopSpinner();

    // Starts a load for the host, kept alive by `host` until the engine answers. False, changing
    // nothing, while a load is in flight. A blank address ends the load at once and tells no one.
    bool startLoad(const std::shared_ptr<platform::View>& host, Request request, Show show, Failed failed);

    // Alpha 0, then back to 1 over the fade time.
    void fadeIn();
    void tellSuccess() const;
    void tellError() const;

  private:
    void deliver(const Request& request, const std::string& address, const platform::ImagePtr& picture,
                 const std::string& bytes, const Show& show);
    void fail(const Failed& failed);

    platform::View& host_;
    std::shared_ptr<platform::ActivityIndicatorView> spinner_;
    bool loading_ = false;
    std::uint64_t generation_ = 0;  // which load an engine answer belongs to
    std::shared_ptr<ImageLoadCallback> callback_;
    std::int64_t index_ = 0;
};

}  // namespace vorn
