/*
 * Feeds samples from the motion sensors to one delegate. Starting stops whatever runs, then
 * prefers device motion and falls back to the accelerometer. The callbacks read delegate_ at each
 * sample instead of capturing the one passed in, so setDelegate takes effect in the middle of a
 * run and null drops the samples.
 */
#include "Classes/Modules/Lottery/VornGyroManager.h"

#include <algorithm>

#include "Platform/Foundation/NoDestructor.h"

namespace vorn {

VornGyroManager& VornGyroManager::sharedManager() {
    static platform::NoDestructor<VornGyroManager> manager;
    return manager.get();
}

void VornGyroManager::startUpdateWithInterval(double interval, VornGyroManagerDelegate* delegate) {
    stopUpdate();
    delegate_ = delegate;
    motionManager_.setDeviceMotionUpdateInterval(interval);
    if (motionManager_.isDeviceMotionAvailable()) {
        motionManager_.startDeviceMotionUpdates(
            [this](const platform::DeviceMotion& motion, const std::string& error) {
                if (delegate_ != nullptr) {
                    delegate_->updateDeviceMotion(motion, error);
                }
            });
    } else if (motionManager_.isAccelerometerAvailable()) {
        motionManager_.startAccelerometerUpdates(
            [this](const platform::Acceleration& acceleration, const std::string& error) {
                if (delegate_ != nullptr) {
                    delegate_->updateAccelerometer(acceleration, error);
                }
            });
    }
}

void VornGyroManager::stopUpdate() {
    if (motionManager_.isDeviceMotionAvailable() && motionManager_.isDeviceMotionActive()) {
        motionManager_.stopDeviceMotionUpdates();
    }
    if (motionManager_.isAccelerometerAvailable() && motionManager_.isAccelerometerActive()) {
        motionManager_.stopAccelerometerUpdates();
    }
}

double VornGyroManager::filterData(double value, double min, double max) {
    const double clamped = std::clamp(value, -1.0, 1.0);
    // The clamped value is shifted to 0..2 and halved into a share of the range: 0.5 onto 0..10
    // gives 10 * 1.5 / 2 = 7.5, and 3 gives 10.
    return min + (max - min) * (clamped + 1) / 2;
}

}  // namespace vorn
