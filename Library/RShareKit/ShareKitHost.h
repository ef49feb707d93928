// What the share kit asks of the running application: whether a message list is on screen (the push
// count). The application wires it when it installs its screen context; until then the count reads 0.
#pragma once

#include <functional>

namespace vorn::sharekit {

class ShareKitHost {
  public:
    static void setPushCountSource(std::function<int()> source);
    static int pushCount();
};

}  // namespace vorn::sharekit
