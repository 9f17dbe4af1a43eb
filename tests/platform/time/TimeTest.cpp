/*
 * Checks the static game clock: how Advance() turns a raw frame delta into scaled and unscaled
 * time, which settings are refused, and what Reset() restores. The tests feed deltas in by hand,
 * so results don't depend on how fast the machine runs. The clock is shared state, which is why
 * the fixture resets it around each test. Only the last test reads real time, to show that it is
 * separate from the game clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/LogCapture.h"  // keeps the rejected-value warnings off the output
#include "platform/time/Time.h"

namespace ws {
namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, StartsAtZeroWithDefaults) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
}

TEST_F(TimeTest, TheFrameSerialGoesOnAcrossResetsWhereTheFrameCountStartsOver) {
    Time::Advance(0.01f);
    Time::Advance(0.01f);
    const uint64_t second = Time::frameSerial();
    Time::Reset();
    Time::Advance(0.01f);
    Time::Advance(0.01f);
    EXPECT_EQ(Time::frameCount(), 2);
    // Reset() zeroes the frame count but not the serial, so a serial stored in one run can't be
    // mistaken for a frame of the next.
    EXPECT_GT(Time::frameSerial(), second) << "frame 2 of this run is not frame 2 of the last";
}

TEST_F(TimeTest, AdvanceScalesClampsAndCountsFrames) {
    struct Case {
        float scale;
        float delta;
        float expectedDelta;
        float expectedUnscaled;
    };
    // The order is clamp, then scale: 30 s is cut to the 1/3 s maximum and scale 2 makes it 2/3 s,
    // so a scaled delta may exceed the maximum. Negative and NaN deltas count as zero, but the
    // frame is still counted.
    const Case cases[] = {
        {1.0f, 0.1f, 0.1f, 0.1f},
        {0.5f, 0.1f, 0.05f, 0.1f},
        {0.0f, 0.1f, 0.0f, 0.1f},
        {1.0f, 30.0f, 1.0f / 3.0f, 1.0f / 3.0f},  // a stall is clamped
        {2.0f, 30.0f, 2.0f / 3.0f, 1.0f / 3.0f},  // clamped before scaling
        {1.0f, -1.0f, 0.0f, 0.0f},                // a clock that stepped back
        {1.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", delta " << c.delta);
        Time::Reset();
        // Set after Reset(), which would put it back to 1.
        Time::timeScale(c.scale);
        Time::Advance(c.delta);
        Time::Advance(c.delta);
        EXPECT_EQ(Time::frameCount(), 2);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectedDelta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.expectedUnscaled);
        EXPECT_FLOAT_EQ(Time::time(), 2 * c.expectedDelta);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), 2 * c.expectedUnscaled);
    }
}

TEST_F(TimeTest, ScaleChangeShowsInDeltaAtOnceAndTimeFromTheNextFrame) {
    Time::Advance(0.1f);
    Time::timeScale(0.5f);
    // The delta follows the current scale, 0.1 * 0.5, while time keeps the 0.1 s already added.
    // The next frame adds 0.05, giving 0.15.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);  // this frame already started
    Time::Advance(0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.15f);
}

TEST_F(TimeTest, LongRunsKeepFramePrecision) {
    // An hour at 60 frames a second: a float sum would drift by whole frames.
    for (int i = 0; i < 60 * 3600; ++i) Time::Advance(1.0f / 60.0f);
    // The tolerance is less than one frame (about 0.017 s), so being a single frame off after
    // 216,000 of them fails.
    EXPECT_NEAR(Time::time(), 3600.0f, 1e-2f);
}

TEST_F(TimeTest, RejectsBadSettingsAndResetRestoresDefaults) {
    test::LogCapture log;
    Time::timeScale(-2.0f);
    // A negative scale becomes 0, whereas a refused fixed or maximum delta leaves the value as it
    // was.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::fixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::maximumDeltaTime(-1.0f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    // One logged line for each of the three bad values.
    EXPECT_EQ(log.lines().size(), 3u);

    // Valid values that differ from the defaults, so the checks after Reset() can tell that it
    // restored them.
    Time::fixedDeltaTime(0.01f);
    Time::maximumDeltaTime(0.1f);
    Time::Advance(1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
}

TEST_F(TimeTest, RealtimeIsSteadyAndIgnoresTheGameClock) {
    const double before = Time::realtimeSinceStartup();
    // Without a higher maximum each 100 s step would be cut to 1/3 s and the total would be about
    // 3.3 s, not 1000.
    Time::maximumDeltaTime(100.0f);
    for (int i = 0; i < 10; ++i) Time::Advance(100.0f);
    ASSERT_FLOAT_EQ(Time::unscaledTime(), 1000.0f);
    const double advanced = Time::realtimeSinceStartup();
    Time::Reset();
    const double reset = Time::realtimeSinceStartup();
    EXPECT_GE(advanced, before);
    // The wide limit leaves room for a slow machine and still lies far below the 1000 s of game
    // time.
    EXPECT_LT(advanced - before, 100.0) << "a thousand game seconds took no real ones";
    EXPECT_GE(reset, advanced) << "a reset of the game clock does not wind real time back";
}

}  // namespace
}  // namespace ws
