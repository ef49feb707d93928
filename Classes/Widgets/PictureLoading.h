// The network load that every picture view shares: one load at a time (a call while one is in flight
// is ignored, its picture is the one that will show), a spinner while it runs, the picture faded in
// and saved to the picture cache on request, and the owner's callback object told with the view's
// index. A picture view derives from it beside its view class and decides what showing a picture or a
// failure means for it.
//
// A picture is decoded for the size it is asked at, else the size the host says it will show it at,
// else the screen's. Once the view is laid out, a picture far larger than the view shows it is shrunk
// to that size; a view that then shows it larger than its pixels allow has it decoded again at the new
// size (from the picture engine's cache).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Widgets/ImageLoadCallback.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageCodec.h"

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

    // The box a picture is decoded to cover: the size asked for (`dimension`), else the size the host
    // will show it at, else the screen's.
    platform::codec::PixelBox boxForPicture(std::optional<platform::Size> dimension) const;
    // Fits the shown network picture to the size the view draws it at, after the current turn of the
    // run loop (once the view's owner is done laying it out). Hosts call it when their size changes.
    void scheduleFit();
    // The size in points the host will draw a picture at, when it knows before the picture comes (a
    // view that scales its picture into its bounds); none when it depends on the picture.
    virtual std::optional<platform::Size> pointsForPicture() const = 0;
    // The size in points the host draws `picture` at; none when it no longer shows it.
    virtual std::optional<platform::Size> pointsShowing(const platform::ImagePtr& picture) const = 0;
    // Shows `picture` in place of the shown one: the same picture and size in points, with more or
    // fewer pixels, so no layout changes.
    virtual void replacePicture(const platform::ImagePtr& picture) = 0;

    // Alpha 0, then back to 1 over the fade time.
    void fadeIn();
    void tellSuccess() const;
    void tellError() const;

  private:
    // The network picture a load showed, and the request that brought it.
    struct Shown {
        Request request;
        platform::ImagePtr picture;
    };

    // Asks the engine for the request's picture (its resized copy when it names a size), decoded to
    // cover `box`.
    static void requestPicture(const Request& request, platform::codec::PixelBox box,
                               std::function<void(const platform::ImagePtr&, const std::string&)> onPicture,
                               std::function<void()> onError);
    void fitShownPicture();
    // Decodes the shown picture again to cover `need`.
    void sharpen(platform::codec::PixelBox need);
    void deliver(const Request& request, const std::string& address, const platform::ImagePtr& picture,
                 const std::string& bytes, const Show& show);
    void fail(const Failed& failed);

    platform::View& host_;
    std::shared_ptr<platform::ActivityIndicatorView> spinner_;
    bool loading_ = false;
    std::uint64_t generation_ = 0;  // which load an engine answer belongs to
    std::optional<Shown> shown_;
    bool fitScheduled_ = false;
    bool sharpening_ = false;  // a sharper copy of the shown picture is on its way
    std::shared_ptr<ImageLoadCallback> callback_;
    std::int64_t index_ = 0;
};

}  // namespace vorn
