// A view that darkens towards its edges: a radial gradient from clear black at its middle to opaque black
// at the smaller of its width and height, and black beyond.
#pragma once

#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/View.h"

namespace vorn::sharekit {

class RUIGradientView : public platform::View {
  public:
    using View::View;

    // Draws the view's bounds into the context.
    void drawRect(platform::GraphicsContext& context) const;
};

}  // namespace vorn::sharekit
