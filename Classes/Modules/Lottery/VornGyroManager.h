// The motion service of the games: device-motion samples when the device has them, accelerometer
// samples otherwise, handed to one delegate on the thread that started the updates.
#pragma once

#include <string>

#include "Platform/Device/MotionManager.h"

namespace vorn {

class VornGyroManagerDelegate {
  public:
    virtual ~VornGyroManagerDelegate() = default;
    virtual void updateDeviceMotion(const platform::DeviceMotion& /*motion*/, const std::string& /*error*/) {}
    virtual void updateAccelerometer(const platform::Acceleration& /*acceleration*/,
                                     const std::string& /*error*/) {}
};

class VornGyroManager {
  public:
    static VornGyroManager& sharedManager();

    VornGyroManager() = default;
    VornGyroManager(const VornGyroManager&) = delete;
    VornGyroManager& operator=(const VornGyroManager&) = delete;

    // Stops any updates, then starts device motion at `interval` seconds, or else the accelerometer at its
    // default rate, or else nothing. The delegate is not owned.
    void startUpdateWithInterval(double interval, VornGyroManagerDelegate* delegate);
    void stopUpdate();
    void setDelegate(VornGyroManagerDelegate* delegate) { delegate_ = delegate; }
    VornGyroManagerDelegate* delegate() const { return delegate_; }
    bool gyroIsAvailable() const { return motionManager_.isGyroAvailable(); }

    // The value clamped to -1..1 and mapped linearly onto min..max.
    static double filterData(double value, double min, double max);

    platform::MotionManager& motionManager() { return motionManager_; }

  private:
    platform::MotionManager motionManager_;
    VornGyroManagerDelegate* delegate_ = nullptr;
};

}  // namespace vorn
