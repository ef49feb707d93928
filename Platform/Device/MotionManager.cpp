/*
 * Keeps one handler per kind of update and passes samples to it. A start without its sensor
 * changes nothing, so an earlier handler stays, and setAvailability does not stop updates already
 * running.
 */
#include "Platform/Device/MotionManager.h"

namespace vorn::platform {

void MotionManager::setAvailability(bool deviceMotion, bool accelerometer, bool gyro) {
    deviceMotion_ = deviceMotion;
    accelerometer_ = accelerometer;
    gyro_ = gyro;
}

void MotionManager::startDeviceMotionUpdates(MotionHandler handler) {
    if (deviceMotion_) {
        motionHandler_ = std::move(handler);
    }
}

void MotionManager::startAccelerometerUpdates(AccelerometerHandler handler) {
    if (accelerometer_) {
        accelerometerHandler_ = std::move(handler);
    }
}

void MotionManager::deliver(const DeviceMotion& motion) {
    if (motionHandler_) {
        // Calls a copy, because the handler may stop or restart its own updates, which would
        // destroy the callable while it runs.
        const MotionHandler handler = motionHandler_;
        handler(motion, {});
    }
}

void MotionManager::deliver(const Acceleration& acceleration) {
    if (accelerometerHandler_) {
        const AccelerometerHandler handler = accelerometerHandler_;
        handler(acceleration, {});
    }
}

}  // namespace vorn::platform
