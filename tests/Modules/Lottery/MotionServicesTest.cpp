/*
 * Feeds made-up motion samples to a gesture detector and checks its counters and callbacks, then
 * checks how sounds and vibration are played. The fixture is the detector's delegate, so a
 * recognised gesture ends up in one of three tallies that the tests compare with the detector's
 * own running counts. Samples arrive either by calling the detector directly or through the shared
 * gyro manager, whose simulated sensors can be switched off. The motion tests switch on the
 * gestures they need before sending samples.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Lottery/VornAudioManager.h"
#include "Classes/Modules/Lottery/VornGestureDetector.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {
namespace {

using Type = VornGestureDetector::GestureType;

class GestureDetectorTest : public EnvironmentTest, public VornGestureDetectorDelegate {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        detector_.setDelegate(this);
    }
    void gestureDetectorDidJump(VornGestureDetector& /*detector*/) override { ++jumps_; }
    void gestureDetectorDidRotate(VornGestureDetector& /*detector*/) override { ++rotations_; }
    void gestureDetectorDidCycle(VornGestureDetector& /*detector*/) override { ++cycles_; }

    void motion(double gravityY, double x, double y) {
        // Gravity goes in the first vector and the movement in the second, so a test can tilt the
        // phone and shake it independently.
        detector_.updateDeviceMotion({{0, gravityY, 0}, {x, y, 0}}, {});
    }

    VornGestureDetector detector_;
    int jumps_ = 0;
    int rotations_ = 0;
    int cycles_ = 0;
};

TEST_F(GestureDetectorTest, TheFirstAccelerometerSampleOnlyRecordsWhereThePhoneWas) {
    detector_.startOrStopGesture(Type::kRotate, true);
    // Counts come from the change between two samples: 0.5 has nothing before it and must not
    // count, though it is larger than the 0.2 step that does.
    detector_.updateAccelerometer({0.5, 0, 0}, {});
    EXPECT_EQ(detector_.rotateCount(), 0);
    detector_.updateAccelerometer({0.7, 0, 0}, {});  // 0.2 more than before
    EXPECT_EQ(detector_.rotateCount(), 1);
}

TEST_F(GestureDetectorTest, FiveQuietSamplesKeepTheRotationAndTheSixthStartsItOver) {
    detector_.startOrStopGesture(Type::kRotate, true);
    struct Step {
        double x;
        std::int64_t count;
        int rotations;
    };
    // Each row is one sample with the count and the rotations expected after it. Five zeros leave
    // the count at 1, so the 0.2 in the seventh row is the second hit and completes a rotation. In
    // the second half a sixth zero follows, and the count falls to 0 with no new rotation.
    const Step steps[] = {
        {0.2, 1, 0}, {0, 1, 0}, {0, 1, 0},   {0, 1, 0},
        {0, 1, 0},   {0, 1, 0}, {0.2, 0, 1},  // the second hit rotates, and the count starts again
        {0.2, 1, 1}, {0, 1, 1}, {0, 1, 1},   {0, 1, 1},
        {0, 1, 1},   {0, 1, 1}, {0, 0, 1}};  // the sixth quiet sample
    int index = 0;
    for (const Step& step : steps) {
        motion(0, step.x, 0);
        EXPECT_EQ(detector_.rotateCount(), step.count) << index;
        EXPECT_EQ(rotations_, step.rotations) << index;
        ++index;
    }
}

TEST_F(GestureDetectorTest, JumpsNeedThreeHitsUprightAndOneQuietSampleStopsACircling) {
    detector_.startOrStopGesture(Type::kJump, true);
    detector_.startOrStopGesture(Type::kCycle, true);
    // Gravity of 0.9 along y is the upright phone; the same push at 0.1 further down leaves the
    // jump count at 0.
    for (int i = 0; i < 3; ++i) {
        motion(0.9, 0, 0.25);
    }
    EXPECT_EQ(jumps_, 1);
    motion(0.1, 0, 0.25);  // lying flat: no jump
    EXPECT_EQ(detector_.jumpCount(), 0);

    motion(0.1, 0.2, 0.3);
    motion(0.1, 0, 0);
    EXPECT_EQ(detector_.cycleCount(), 0);
    // The quiet sample cleared the first circling hit, so two fresh hits in opposite directions
    // are sent to get the one cycle.
    motion(0.1, 0.2, 0.3);
    motion(0.1, -0.2, -0.3);
    EXPECT_EQ(cycles_, 1);

    detector_.startOrStopGesture(3, false);  // no such gesture
    EXPECT_TRUE(detector_.isWatching(Type::kJump) && detector_.isWatching(Type::kCycle));
}

TEST_F(GestureDetectorTest, WithoutDeviceMotionTheAccelerometerRunsAtItsOwnRate) {
    VornGyroManager& gyro = VornGyroManager::sharedManager();
    gyro.motionManager().setAvailability(false, true, false);
    detector_.startOrStop(true);
    EXPECT_TRUE(gyro.motionManager().isAccelerometerActive());
    EXPECT_FALSE(gyro.motionManager().isDeviceMotionActive());
    EXPECT_DOUBLE_EQ(gyro.motionManager().accelerometerUpdateInterval(),
                     platform::MotionManager::kDefaultAccelerometerInterval);
    detector_.startOrStopGesture(Type::kRotate, true);
    // The first delivery only sets the starting point, so the 0.5 in the second makes a count of
    // 1.
    gyro.motionManager().deliver(platform::Acceleration{0, 0, 0});
    gyro.motionManager().deliver(platform::Acceleration{0.5, 0, 0});
    EXPECT_EQ(detector_.rotateCount(), 1);

    // Stopping the detector also drops the gestures it was watching, not just the sensor.
    detector_.startOrStop(false);
    EXPECT_FALSE(gyro.motionManager().isAccelerometerActive());
    EXPECT_FALSE(detector_.isWatching(Type::kRotate));
    gyro.motionManager().setAvailability(false, false, false);
    EXPECT_DOUBLE_EQ(VornGyroManager::filterData(2, 0, 10), 10);
    EXPECT_DOUBLE_EQ(VornGyroManager::filterData(0, 0, 10), 5);
}

TEST_F(GestureDetectorTest, SoundsLoopOneTimeLessThanAskedAndStopByKey) {
    useBundle(bundle_.path());
    bundle_.write("ding.wav", "RIFF");
    VornAudioManager audio;
    EXPECT_FALSE(audio.soundEffectWithFile("missing", "wav", 1, 1));
    ASSERT_TRUE(audio.soundEffectWithFile("ding", "wav", 0, 1));
    // The player is given one less than the number asked for, so 0 becomes -1.
    EXPECT_EQ(audio.player()->numberOfLoops(), -1);
    ASSERT_TRUE(audio.backgroundEffectWithFile("ding", "wav", 2, 0.5, "bell"));
    ASSERT_TRUE(audio.backgroundEffectWithFile("ding", "wav", 1, 0.5, "drum"));
    // The last argument above is the key a sound is stopped by, so sparing bell has to end drum,
    // although both play the same file.
    audio.stopAllSoundEffectExcept("bell");
    EXPECT_TRUE(audio.isPlaying("bell"));
    EXPECT_FALSE(audio.isPlaying("drum"));
    audio.stopAllSoundEffect();
    EXPECT_FALSE(audio.isPlaying("bell"));
    EXPECT_TRUE(audio.player()->isPlaying());  // the effect player is not touched

    // The sounds object is shared, so earlier vibrations are cleared before counting; of the two
    // calls only the one with true may add a play.
    platform::SystemSounds::shared().reset();
    VornAudioManager::vibrate(false);
    VornAudioManager::vibrate(true);
    EXPECT_EQ(platform::SystemSounds::shared().timesPlayed(platform::SystemSounds::kVibrate), 1);
}

}  // namespace
}  // namespace vorn::testing
