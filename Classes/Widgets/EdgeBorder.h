// A white frame of four plain edge views around a picture view: a ring of a given width laid just
// outside the host's bounds, or just inside them for a host that clips to its bounds.
#pragma once

#include <array>
#include <memory>

#include "Platform/UI/View.h"

namespace vorn {

class EdgeBorder {
  public:
    static constexpr double kDefaultWidth = 3;
    enum class Placement { Outside, Inside };

    explicit EdgeBorder(Placement placement) : placement_(placement) {}

    // Makes the host white, the edge views once (on top of the host's subviews) and lays them out.
    void layout(platform::View& host, double width);

    platform::View* left() const { return edges_[0].get(); }
    platform::View* right() const { return edges_[1].get(); }
    platform::View* top() const { return edges_[2].get(); }
    platform::View* bottom() const { return edges_[3].get(); }

  private:
    Placement placement_;
    std::array<std::shared_ptr<platform::View>, 4> edges_;
};

}  // namespace vorn
