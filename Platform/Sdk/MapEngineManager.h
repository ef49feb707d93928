// The map SDK's engine: started once with the application's access key before maps, user locations or
// searches work.
#pragma once

#include <string_view>

namespace vorn::platform {

// Every operation is optional.
class MapEngineDelegate {
  public:
    virtual ~MapEngineDelegate() = default;
    virtual void onGetNetworkState(int /*error*/) {}
    virtual void onGetPermissionState(int /*error*/) {}
};

class MapEngineManager {
  public:
    static constexpr int kPermissionGranted = 0;
    static constexpr int kPermissionKeyRejected = -300;

    // A key is 32 letters and digits.
    static bool isValidAccessKey(std::string_view key);

    // Answers whether the engine started; a key that is not valid is rejected. The delegate (not
    // retained) hears the permission state at once.
    bool start(std::string_view accessKey, MapEngineDelegate* delegate);
    bool isStarted() const { return started_; }

  private:
    bool started_ = false;
};

}  // namespace vorn::platform
