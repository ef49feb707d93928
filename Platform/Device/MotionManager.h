// The device's motion sensors, headless: which sensors the device has, the updates asked of them and the
// samples they deliver. Nothing measures here: a test or the console plays the sensors with `deliver`,
// and a sample reaches the handler of a running update on the calling thread.
#pragma once

#include <functional>
#include <string>

namespace vorn::platform {

struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct DeviceMotion {
    Acceleration gravity;
    Acceleration userAcceleration;
};

class MotionManager {
  public:
    using MotionHandler = std::function<void(const DeviceMotion& motion, const std::string& error)>;
    using AccelerometerHandler =
        std::function<void(const Acceleration& acceleration, const std::string& error)>;

    // The rate accelerometer updates run at unless asked otherwise.
    static constexpr double kDefaultAccelerometerInterval = 0.01;

    bool isDeviceMotionAvailable() const { return deviceMotion_; }
    bool isAccelerometerAvailable() const { return accelerometer_; }
    bool isGyroAvailable() const { return gyro_; }
    // The sensors of the device in hand (none unless set).
    void setAvailability(bool deviceMotion, bool accelerometer, bool gyro);

    double deviceMotionUpdateInterval() const { return deviceMotionInterval_; }
    void setDeviceMotionUpdateInterval(double seconds) { deviceMotionInterval_ = seconds; }
    double accelerometerUpdateInterval() const { return accelerometerInterval_; }

    void startDeviceMotionUpdates(MotionHandler handler);
    void stopDeviceMotionUpdates() { motionHandler_ = nullptr; }
    bool isDeviceMotionActive() const { return static_cast<bool>(motionHandler_); }
    void startAccelerometerUpdates(AccelerometerHandler handler);
    void stopAccelerometerUpdates() { accelerometerHandler_ = nullptr; }
    bool isAccelerometerActive() const { return static_cast<bool>(accelerometerHandler_); }

    // A sample from the sensors; dropped unless its updates run.
    void deliver(const DeviceMotion& motion);
    void deliver(const Acceleration& acceleration);

  private:
    bool deviceMotion_ = false;
    bool accelerometer_ = false;
    bool gyro_ = false;
    double deviceMotionInterval_ = kDefaultAccelerometerInterval;
    double accelerometerInterval_ = kDefaultAccelerometerInterval;
    MotionHandler motionHandler_;
    AccelerometerHandler accelerometerHandler_;
};

}  // namespace vorn::platform
