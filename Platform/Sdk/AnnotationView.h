// The views the map SDK's map view shows for its annotations: a picture (or a pin) standing on the
// annotation's coordinate, shifted by its centre offset. A tap on an enabled view selects it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Sdk/MapAnnotation.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

class MapView;

class AnnotationView : public View {
  public:
    AnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier);

    std::string_view kind() const override { return "AnnotationView"; }
    std::string displayedText() const override;
    std::string pictureName() const override;

    const std::shared_ptr<MapAnnotation>& annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<MapAnnotation> annotation) { annotation_ = std::move(annotation); }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    // The view takes the picture's size.
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    // Where the view's centre stands relative to the coordinate's point.
    Point centerOffset() const { return centerOffset_; }
    void setCenterOffset(Point offset) { centerOffset_ = offset; }
    // Only an enabled view can be selected.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool shows) { canShowCallout_ = shows; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    const std::shared_ptr<View>& rightCalloutAccessoryView() const { return rightAccessory_; }
    void setRightCalloutAccessoryView(std::shared_ptr<View> view) { rightAccessory_ = std::move(view); }
    // Asks the view to draw itself again (a reused view whose content changed).
    void setNeedsDisplay() { ++displayCount_; }
    int displayCount() const { return displayCount_; }

    // The map view showing this view, if any.
    MapView* mapView() const;

  private:
    std::shared_ptr<MapAnnotation> annotation_;
    std::string reuseIdentifier_;
    ImagePtr image_;
    Point centerOffset_;
    bool enabled_ = true;
    bool canShowCallout_ = true;
    bool selected_ = false;
    std::shared_ptr<View> rightAccessory_;
    int displayCount_ = 0;
};

enum class PinColor { Red, Green, Purple };

// The SDK's own pin picture, in one of three colours, optionally dropping in when added.
class PinAnnotationView final : public AnnotationView {
  public:
    static constexpr Size kPinSize{16, 32};

    PinAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier);

    std::string_view kind() const override { return "PinAnnotationView"; }
    std::string pictureName() const override;

    PinColor pinColor() const { return pinColor_; }
    void setPinColor(PinColor color) { pinColor_ = color; }
    bool animatesDrop() const { return animatesDrop_; }
    void setAnimatesDrop(bool animates) { animatesDrop_ = animates; }

  private:
    PinColor pinColor_ = PinColor::Red;
    bool animatesDrop_ = false;
};

}  // namespace vorn::platform
