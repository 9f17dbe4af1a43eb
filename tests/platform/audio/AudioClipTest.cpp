#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

TEST(AudioClip, LengthIsSampleCountOverRate) {
    const auto clip = AudioClip::Create("half", std::vector<float>(11025, 0.0f), 22050);
    EXPECT_EQ(clip->name(), "half");
    EXPECT_EQ(clip->sampleCount(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(AudioClip::Create("default", {})->sampleRate(), AudioClip::kDefaultSampleRate);
}

TEST(AudioClip, BadSamplesAndRatesAreMendedWithAWarning) {
    test::LogCapture log;
    const float inf = std::numeric_limits<float>::infinity();
    const auto clip = AudioClip::Create("rough", {0.5f, 2.0f, -3.0f, std::nanf(""), inf}, 0);
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(clip->sampleRate(), AudioClip::kDefaultSampleRate);
    EXPECT_TRUE(log.Logged("'rough': 2 samples beyond [-1, 1] clamped"));
    EXPECT_TRUE(log.Logged("'rough': 2 samples not finite"));
    EXPECT_TRUE(log.Logged("'rough': sample rate 0"));
}

TEST(AudioClip, VersionsAreUniqueAndChangeWithTheSamples) {
    const auto a = AudioClip::Create("a", {0.0f});
    const auto b = AudioClip::Create("b", {0.0f});
    EXPECT_NE(a->version(), b->version());
    const auto before = a->version();
    a->samples({0.25f, 0.5f});
    EXPECT_NE(a->version(), before);
    EXPECT_NE(a->version(), b->version());
    EXPECT_EQ(a->sampleCount(), 2);
}

}  // namespace
}  // namespace ws
