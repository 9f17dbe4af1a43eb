/*
 * Checks the sample container behind every sound: its length, the repair of bad input, its version
 * number, and clips whose samples are made on demand. Samples pass through the same repair whether
 * they are given at creation or come later from a maker function. A deferred clip states its
 * sample count up front, so its length is known before the maker runs, and the result is then
 * fitted to that count.
 */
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
    // Leaving out the rate selects the default, and an empty clip is allowed.
    EXPECT_EQ(AudioClip::Create("default", {})->sampleRate(), AudioClip::kDefaultSampleRate);
}

TEST(AudioClip, BadSamplesAndRatesAreMendedWithAWarning) {
    test::LogCapture log;
    const float inf = std::numeric_limits<float>::infinity();
    // The five samples cover each case: 0.5 stays, 2 and -3 are clamped to the nearer limit, and
    // NaN and infinity become 0. Infinity counts as not finite rather than as beyond the range,
    // hence two of each in the log. A rate of 0 would make the length a division by zero, so the
    // default replaces it.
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
    // The version tells holders of a derived copy, such as an uploaded buffer, that the samples
    // have changed. It differs between clips too, so a version alone identifies one set of
    // samples.
    a->samples({0.25f, 0.5f});
    EXPECT_NE(a->version(), before);
    EXPECT_NE(a->version(), b->version());
    EXPECT_EQ(a->sampleCount(), 2);
}

TEST(AudioClip, ADeferredClipKnowsItsLengthAndMakesItsSamplesOnceWhenFirstRead) {
    int made = 0;
    // The maker captures the counter by reference, so the counter must outlive any read that may
    // run the maker.
    const auto clip = AudioClip::CreateDeferred("later", 22050, [&made] {
        ++made;
        return std::vector<float>(22050, 0.25f);
    }, 22050);
    const auto version = clip->version();
    EXPECT_FALSE(clip->loaded());
    EXPECT_EQ(clip->sampleCount(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(made, 0) << "nothing is made for the length";
    EXPECT_EQ(clip->samples().size(), 22050u);
    EXPECT_FLOAT_EQ(clip->samples().back(), 0.25f);
    // The samples were already made by the read above, so this must not run the maker again.
    clip->Load();
    EXPECT_TRUE(clip->loaded());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip->version(), version) << "the samples were these all along";
}

TEST(AudioClip, WhatADeferredClipMakesIsMendedAndFittedToItsLength) {
    test::LogCapture log;
    // Two samples are made for a declared four: the 2.0 is clamped to 1 and the rest is filled
    // with silence, so the length announced earlier stays true.
    const auto shorter = AudioClip::CreateDeferred("short", 4, [] { return std::vector<float>{2.0f, 0.5f}; });
    EXPECT_EQ(shorter->samples(), (std::vector<float>{1.0f, 0.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Logged("'short': made 2 samples of 4; padded"));
    EXPECT_TRUE(log.Logged("'short': 1 samples beyond [-1, 1] clamped"));
    const auto longer = AudioClip::CreateDeferred("long", 1, [] { return std::vector<float>{0.1f, 0.2f}; });
    EXPECT_EQ(longer->samples(), (std::vector<float>{0.1f}));
    EXPECT_TRUE(log.Logged("'long': made 2 samples of 1; cut"));
    const auto replaced = AudioClip::CreateDeferred("replaced", 3, [] { return std::vector<float>(3, 0.5f); });
    // Setting samples before the first read discards the maker, and the count follows the new
    // data: 1, not the declared 3.
    replaced->samples({0.0f});
    EXPECT_TRUE(replaced->loaded()) << "new samples take the maker's place";
    EXPECT_EQ(replaced->sampleCount(), 1);
}

}  // namespace
}  // namespace ws
