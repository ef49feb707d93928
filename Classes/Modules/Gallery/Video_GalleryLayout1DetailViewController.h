// The video player screen: the chosen video in the system movie player with its embedded controls,
// waiting for the user to start it. Unlike the other screens it turns: held in landscape the player
// goes full screen, upright it comes back. A playback that ends in an error says so, and any answer
// closes the player.
#pragma once

#include <memory>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/MoviePlayerController.h"

namespace vorn {

class Video_GalleryLayout1DetailViewController : public VornPageViewController, public DataInfoReceiver {
  public:
    ~Video_GalleryLayout1DetailViewController() override;

    // The video record ("title", "picture1", "video").
    void setDataInfo(const platform::Dictionary& record) override { dataInfo_ = record; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }

    void initView();
    void playerDidFinish(const platform::Notification& notification);
    void playbackStateChanged(const platform::Notification& notification);
    void loadStateChanged(const platform::Notification& notification);

    const std::shared_ptr<platform::MoviePlayerController>& player() const { return player_; }
    platform::ActivityIndicatorView& loadingView() const { return *loadingView_; }
    bool error() const { return error_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    // The device's orientation decides: landscape goes full screen, anything else leaves it.
    bool shouldAutorotate() const override;
    // The older question, by the interface's orientation.
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation orientation) const;
    unsigned supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::Portrait |
               platform::InterfaceOrientationMask::PortraitUpsideDown |
               platform::InterfaceOrientationMask::Landscape;
    }

  private:
    void followOrientation(bool landscape) const;

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    std::shared_ptr<platform::MoviePlayerController> player_;
    std::shared_ptr<platform::ActivityIndicatorView> loadingView_;
    bool error_ = false;
    platform::NotificationObservations playerObservations_;
};

}  // namespace vorn
