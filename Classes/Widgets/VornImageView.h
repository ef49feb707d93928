// The picture view of every module: a picture the application server serves by address, with a small
// spinner while it loads. A load can ask for a resized copy, fade the picture in, keep it in the
// picture cache, show a placeholder when it fails, or read the cached file first and skip the network.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Widgets/PictureLoading.h"
#include "Platform/UI/ImageView.h"

namespace vorn {

// The options of one network load. Every member of the family of network loads is one set of them:
// the placeholder when the member names one (a none placeholder clears the picture on failure), the
// size of a resized copy, the fade, the save.
struct NetworkImageOptions {
    std::optional<platform::ImagePtr> placeHolder;
    std::optional<platform::Size> dimension;
    bool animated = false;
    bool saveToLocal = false;
};

// The options of a look in the picture cache: with a size, the cached file of the resized copy is
// read in the background; without one, the file of the address as given is read at once.
struct LocalFirstOptions {
    std::optional<platform::ImagePtr> placeHolder;
    std::optional<platform::Size> dimension;
    bool animated = false;
};

class VornImageView : public platform::ImageView, public PictureLoading {
  public:
    explicit VornImageView(const platform::Rect& frame = {});
    explicit VornImageView(platform::ImagePtr image);

    // The picture of that name among the application's resources (none when absent).
    void setLocalImage(const std::string& name);

    // A network load, ignored while one is in flight.
    void setNetworkImage(const std::string& url, const NetworkImageOptions& options = {});

    // Looks in the picture cache. Without a size: true when the picture was read; the success callback
    // only for a look without a placeholder. With a size: true when the file exists; the picture and
    // the success callback follow from the background read, and a file that is no picture is dropped
    // and the resized copy loaded from the network and saved again instead. A miss shows the
    // placeholder where one was given.
    bool setNetworkImageByLocalFirst(const std::string& url, const LocalFirstOptions& options = {});
    // The cached resized copy when saving is asked for and it is there; otherwise a network load of the
    // resized copy, faded in and saved as asked.
    void setNetworkImageByLocalFirst(const std::string& url, platform::Size dimension, bool saveToLocal);

    // A picture file of the device's own (a photo the person picked), decoded on the background queue at
    // the size this view draws it, once the view shows: after the turn of the run loop it was asked in
    // (a table may yet move the row out of sight, as it does with the rows it passes on its way to
    // another), or when the view comes into a window later. Until then the view shows no picture; when the
    // file gives none, `noPicture` is called (if given) with whether the file is damaged (no picture in
    // it, or refused for good; not when its read failed for now), else the view stays empty.
    void setPictureFile(const std::string& path, std::function<void(bool damaged)> noPicture = {});
    // Forgets the picture file asked for or shown: the view goes on to something else.
    void dropPictureFile();

    // For an owner that sizes this view to its picture once it comes: the bounds before then say
    // nothing of the size the picture is shown at, so it is decoded at the screen's size.
    void setSizedToPicture(bool sized) { sizedToPicture_ = sized; }

  protected:
    void layoutSubviews() override;
    void didMoveToWindow() override;
    std::optional<platform::Size> pointsForPicture() const override;
    std::optional<platform::Size> pointsShowing(const platform::ImagePtr& picture) const override;
    void replacePicture(const platform::ImagePtr& picture) override { setImage(picture); }
    // Its pictures are decoded for its bounds and fitted by `PictureLoading`, which sharpens them too.
    bool fitsPicturesToBounds() const override { return false; }

  private:
    void initView();
    void showCachedPicture(const platform::ImagePtr& picture, bool animated, bool tell);
    void readInBackground(const std::string& url, platform::Size dimension, bool animated);
    void checkPictureFileAfterThisTurn();
    bool isShowing() const;
    void decodePictureFile();

    bool sizedToPicture_ = false;
    // The picture file asked for and not decoded yet; the one shown, with its picture.
    std::optional<std::string> pendingFile_;
    std::function<void(bool damaged)> noPicture_;
    std::string fileShown_;
    platform::ImagePtr filePicture_;
    std::uint64_t fileGeneration_ = 0;  // which request a decoded file belongs to
    bool fileCheckPosted_ = false;
};

}  // namespace vorn
