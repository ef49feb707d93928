/*
 * Turns motion samples into jump, rotation and circling events. Both sample callbacks note in
 * isGyro_ which sensor spoke and pass a posture value and two movement values to handle, which
 * feeds the gestures being watched. Each gesture keeps its own Count; reaching the goal tells the
 * delegate and clears the hits, so a continued movement can fire again. Starting leaves the watch
 * flags as they are, while stopping clears them, so gestures have to be chosen again afterwards.
 */
#include "Classes/Modules/Lottery/VornGestureDetector.h"

#include <cmath>

#include "Platform/Foundation/NoDestructor.h"

namespace vorn {
namespace {

// Thresholds with device motion (user acceleration) and with the raw accelerometer (changes between
// samples).
constexpr double kPostureLimit = 0.6;
constexpr double kJumpHitMotion = 0.2;
constexpr double kJumpHitAccelerometer = 0.1;
constexpr std::int64_t kJumpHits = 3;
constexpr double kRotateHit = 0.13;
constexpr std::int64_t kRotateHitsMotion = 2;
constexpr std::int64_t kRotateHitsAccelerometer = 8;
constexpr double kCycleHitX = 0.1;
constexpr double kCycleHitY = 0.2;
constexpr double kCycleHitXAccelerometer = 0.12;
constexpr std::int64_t kCycleHits = 2;

}  // namespace

VornGestureDetector& VornGestureDetector::defaultDetector() {
    static platform::NoDestructor<VornGestureDetector> detector;
    return detector.get();
}

void VornGestureDetector::Count::quietSample() {
    // A hit zeroes quiet, so five quiet samples, a hit and five more quiet ones leave the hits
    // standing.
    if (++quiet >= kQuietSamplesToReset) {
        reset();
    }
}

void VornGestureDetector::startOrStopGesture(int type, bool start) {
    switch (type) {
        case kJump:
            jumpStarted_ = start;
            break;
        case kRotate:
            rotateStarted_ = start;
            break;
        case kCycle:
            cycleStarted_ = start;
            break;
        default:
            break;
    }
}

bool VornGestureDetector::isWatching(GestureType type) const {
    return type == kJump ? jumpStarted_ : type == kRotate ? rotateStarted_ : cycleStarted_;
}

void VornGestureDetector::startOrStop(bool start) {
    gestureStarted_ = start;
    VornGyroManager& gyro = VornGyroManager::sharedManager();
    if (start) {
        gyro.startUpdateWithInterval(kSampleInterval, this);
        return;
    }
    jumpStarted_ = rotateStarted_ = cycleStarted_ = false;
    gyro.stopUpdate();
    // The service's callbacks test the delegate, so a sample that still arrives after the stop is
    // dropped.
    gyro.setDelegate(nullptr);
}

void VornGestureDetector::updateDeviceMotion(const platform::DeviceMotion& motion,
                                             const std::string& /*error*/) {
    isGyro_ = true;
    handle(motion.gravity.y, motion.userAcceleration.x, motion.userAcceleration.y);
}

// The accelerometer reads the change since the previous sample; the first sample only sets it.
void VornGestureDetector::updateAccelerometer(const platform::Acceleration& acceleration,
                                              const std::string& /*error*/) {
    isGyro_ = false;
    // A rise of x from 0.10 to 0.25 is passed on as 0.15, enough for a rotation hit; z goes
    // through unchanged because it tells posture, not movement.
    if (lastX_ != kNoSample && lastY_ != kNoSample) {
        handle(acceleration.z, acceleration.x - lastX_, acceleration.y - lastY_);
    }
    lastX_ = static_cast<float>(acceleration.x);
    lastY_ = static_cast<float>(acceleration.y);
}

void VornGestureDetector::handle(double a, double x, double y) {
    if (rotateStarted_) {
        rotate(x);
    }
    if (jumpStarted_) {
        jump(a, y);
    }
    if (cycleStarted_) {
        cycle(a, x, y);
    }
}

void VornGestureDetector::jump(double a, double y) {
    // Device motion passes gravity along y, which is large in an upright phone; the accelerometer
    // passes z, which is near 0 then, so the test is reversed.
    const bool upright = isGyro_ ? std::abs(a) > kPostureLimit : std::abs(a) < kPostureLimit;
    if (!upright) {
        jump_.reset();
        return;
    }
    if (y >= (isGyro_ ? kJumpHitMotion : kJumpHitAccelerometer)) {
        jump_.hit();
    } else {
        jump_.quietSample();
    }
    if (jump_.hits >= kJumpHits) {
        if (delegate_ != nullptr) {
            // The delegate is called before the hits are cleared, so it can still read jumpCount()
            // as 3.
            delegate_->gestureDetectorDidJump(*this);
        }
        jump_.hits = 0;
    }
}

void VornGestureDetector::rotate(double x) {
    if (x >= kRotateHit) {
        rotate_.hit();
    } else {
        rotate_.quietSample();
    }
    if (rotate_.hits >= (isGyro_ ? kRotateHitsMotion : kRotateHitsAccelerometer)) {
        if (delegate_ != nullptr) {
            delegate_->gestureDetectorDidRotate(*this);
        }
        rotate_.hits = 0;
    }
}

void VornGestureDetector::cycle(double a, double x, double y) {
    const bool flat = isGyro_ ? std::abs(a) < kPostureLimit : std::abs(a) > kPostureLimit;
    if (!flat) {
        cycle_.reset();
        return;
    }
    const bool hit = isGyro_ ? std::abs(x) > kCycleHitX && std::abs(y) > kCycleHitY
                             : std::abs(x) > kCycleHitXAccelerometer;
    if (hit) {
        cycle_.hit();
    } else {
        // One miss ends the run, so the two hits must be neighbours. With device motion both axes
        // have to pass: x 0.15 with y 0.1 is a miss.
        cycle_.reset();
    }
    if (cycle_.hits >= kCycleHits) {
        if (delegate_ != nullptr) {
            delegate_->gestureDetectorDidCycle(*this);
        }
        cycle_.hits = 0;
    }
}

}  // namespace vorn
