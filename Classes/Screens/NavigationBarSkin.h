// The skin of the module screens' navigation bars. Every bar of the shell's navigation controllers is
// drawn with the project's bar picture; a screen may lay its own bar background over it; and one
// background picture view is shared by all bars, kept at the back of the bar it was made for.
#pragma once

#include <cstddef>
#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"

namespace vorn::screens {

// Draws the project's bar picture across the bar: 320 points wide and as high as the home template's
// tab bar (the bar clips what reaches below it). With no picture, or a template without that height,
// the bar keeps what it had.
void drawNavigationBar(platform::NavigationBar& bar);

// A screen's own bar background, fitted to 320 x 44 when it is not 44 high; it covers the drawn picture.
void setNavigationBarBackground(platform::NavigationBar& bar, platform::ImagePtr picture);

// The one background picture view shared by the navigation bars.
class NavigationBarBackground {
  public:
    static NavigationBarBackground& shared();

    // A new 320 x 44 bar. With a picture, a new view of it, as large as `receiving`, becomes the shared
    // background and lies at the back of the new bar. `receiving` itself does not change.
    std::shared_ptr<platform::NavigationBar> barWithBackground(const platform::NavigationBar& receiving,
                                                               platform::ImagePtr picture);
    // Inserts the view into the bar, then keeps the shared background (when it is in this bar) at the back.
    void insertSubview(platform::NavigationBar& bar, std::shared_ptr<platform::View> view, std::size_t index);

    // None until the first bar with a picture was made.
    const std::shared_ptr<platform::ImageView>& sharedView() const { return sharedView_; }

  private:
    std::shared_ptr<platform::ImageView> sharedView_;
};

}  // namespace vorn::screens
