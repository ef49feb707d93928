// Three motion gestures from the motion service's samples: a jump (the phone jerked up and down), a
// rotation (turned sharply about its long axis) and a circling of the phone. Each gesture counts hits
// toward its goal; quiet samples in a row (six for a jump or a rotation, one for circling) start it over.
#pragma once

#include <cstdint>

#include "Classes/Modules/Lottery/VornGyroManager.h"

namespace vorn {

class VornGestureDetector;

class VornGestureDetectorDelegate {
  public:
    virtual ~VornGestureDetectorDelegate() = default;
    virtual void gestureDetectorDidJump(VornGestureDetector& /*detector*/) {}
    virtual void gestureDetectorDidRotate(VornGestureDetector& /*detector*/) {}
    virtual void gestureDetectorDidCycle(VornGestureDetector& /*detector*/) {}
};

class VornGestureDetector : public VornGyroManagerDelegate {
  public:
    enum GestureType : int { kJump = 0, kRotate = 1, kCycle = 2 };
    static constexpr float kNoSample = -999;
    static constexpr int kQuietSamplesToReset = 6;
    static constexpr double kSampleInterval = 0.1;

    static VornGestureDetector& defaultDetector();

    VornGestureDetector() = default;
    VornGestureDetector(const VornGestureDetector&) = delete;
    VornGestureDetector& operator=(const VornGestureDetector&) = delete;

    // Watches (or stops watching) one gesture; other types are ignored.
    void startOrStopGesture(int type, bool start);
    // Starts the motion service with this detector as its delegate, or stops watching everything.
    void startOrStop(bool start);
    void setDelegate(VornGestureDetectorDelegate* delegate) { delegate_ = delegate; }

    bool isWatching(GestureType type) const;
    std::int64_t jumpCount() const { return jump_.hits; }
    std::int64_t rotateCount() const { return rotate_.hits; }
    std::int64_t cycleCount() const { return cycle_.hits; }

    void updateDeviceMotion(const platform::DeviceMotion& motion, const std::string& error) override;
    void updateAccelerometer(const platform::Acceleration& acceleration, const std::string& error) override;

  private:
    struct Count {
        std::int64_t hits = 0;
        int quiet = 0;  // quiet samples since the last hit
        void reset() { hits = 0, quiet = 0; }
        void hit() { ++hits, quiet = 0; }
        // A quiet sample; the sixth in a row starts the gesture over.
        void quietSample();
    };

    void handle(double a, double x, double y);
    void jump(double a, double y);
    void rotate(double x);
    void cycle(double a, double x, double y);

    bool gestureStarted_ = false;
    bool jumpStarted_ = false;
    bool rotateStarted_ = false;
    bool cycleStarted_ = false;
    bool isGyro_ = false;
    float lastX_ = kNoSample;
    float lastY_ = kNoSample;
    Count jump_;
    Count rotate_;
    Count cycle_;
    VornGestureDetectorDelegate* delegate_ = nullptr;
};

}  // namespace vorn
