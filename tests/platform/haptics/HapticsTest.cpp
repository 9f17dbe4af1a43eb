/*
 * Checks that played haptic patterns reach the installed device, using a recorder that keeps them
 * in a list. The device and the game clock are global state, so the fixture resets both around
 * each test. Haptics::use() swaps the device and Haptics::Reset() brings the default recorder
 * back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/haptics/HapticRecorder.h"
#include "platform/haptics/Haptics.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Haptics::Reset();
    }
    void TearDown() override {
        Haptics::Reset();
        Time::Reset();
    }
};

TEST_F(HapticsTest, TheDesktopRecorderKeepsEveryPulseWithItsGameTime) {
    ASSERT_TRUE(Haptics::supported());
    auto* recorder = dynamic_cast<HapticRecorder*>(&Haptics::device());
    ASSERT_NE(recorder, nullptr) << "the default device records";

    Haptics::Play(HapticPattern::LightImpact);
    // The clock moves only here, so the first pulse is stamped 0 and the later ones 0.25.
    Time::Advance(0.25f);
    Haptics::Play(HapticPattern::Failure);
    Haptics::Play(HapticPattern::HeavyImpact);

    ASSERT_EQ(recorder->pulses().size(), 3u);
    EXPECT_EQ(recorder->pulses()[0].pattern, HapticPattern::LightImpact);
    EXPECT_FLOAT_EQ(recorder->pulses()[0].time, 0.0f);
    EXPECT_EQ(recorder->pulses()[1].pattern, HapticPattern::Failure);
    EXPECT_FLOAT_EQ(recorder->pulses()[1].time, 0.25f);
    EXPECT_EQ(recorder->Count(HapticPattern::HeavyImpact), 1);
}

TEST_F(HapticsTest, ADeviceWithoutHapticsGetsNoPulse) {
    auto owned = std::make_unique<HapticRecorder>(false);
    // Ownership passes to Haptics on the next line, so this reference is kept to inspect the
    // recorder, and should be read only while that device is installed.
    const HapticRecorder& silent = *owned;
    Haptics::use(std::move(owned));
    EXPECT_FALSE(Haptics::supported());
    Haptics::Play(HapticPattern::HeavyImpact);
    EXPECT_TRUE(silent.pulses().empty());

    Haptics::use(nullptr);
    EXPECT_FALSE(Haptics::supported()) << "no device is a device without haptics";
    Haptics::Play(HapticPattern::LightImpact);  // and playing on it is harmless

    Haptics::Reset();
    EXPECT_TRUE(Haptics::supported());
    EXPECT_NE(dynamic_cast<HapticRecorder*>(&Haptics::device()), nullptr);
}

}  // namespace
}  // namespace ws
