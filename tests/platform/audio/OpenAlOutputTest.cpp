#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>  // setenv, std::exit
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/OpenAlOutput.h"
#include "platform/system/Log.h"

namespace ws {
namespace {

// Every line logged while it lives, with its level.
class LevelCapture {
public:
    LevelCapture() {
        Log::sink(&Record, this);
        Log::stderrLevel(Log::Level::Error);
    }
    ~LevelCapture() {
        Log::sink(nullptr, nullptr);
        Log::stderrLevel(Log::Level::Info);
    }
    std::vector<std::pair<Log::Level, std::string>> lines;

private:
    static void Record(Log::Level level, std::string_view line, void* context) {
        static_cast<LevelCapture*>(context)->lines.emplace_back(level, line);
    }
};

std::shared_ptr<AudioClip> Beep(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * AudioClip::kDefaultSampleRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.06f * static_cast<float>(i));
    return AudioClip::Create("beep", std::move(samples));
}

// OpenAL Soft reads its driver list once a process, at its first call: this must come before that.
void UseDrivers(const char* drivers) { setenv("ALSOFT_DRIVERS", drivers, 1); }

// Where nothing opens, the game plays silently after one info line. A fresh process of its own,
// since the voice test below may already have set OpenAL Soft up on its null driver.
TEST(OpenAlOutput, FallsSilentWithOneInfoLineWhereNoDeviceOpens) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    UseDrivers("whetstone-no-such-driver");
    EXPECT_EXIT(
        {
            LevelCapture log;
            const bool silent = OpenAlOutput::Open() == nullptr;
            const bool oneInfo = log.lines.size() == 1 && log.lines[0].first == Log::Level::Info;
            std::fprintf(stderr, "%s, %zu lines: %s\n", silent ? "silent" : "opened", log.lines.size(),
                         log.lines.empty() ? "" : log.lines[0].second.c_str());
            std::exit(silent && oneInfo ? 0 : 1);
        },
        testing::ExitedWithCode(0), "silent, 1 lines: sound: no audio device; playing silently");
}

// On OpenAL Soft's null driver, which every machine has, sound or not, and which plays nothing aloud.
TEST(OpenAlOutput, VoicesPlayPauseRunOutAndComeFromAPoolOnTheNullDevice) {
    UseDrivers("null");
    LevelCapture log;
    std::unique_ptr<AudioOutput> opened = OpenAlOutput::Open();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, Log::Level::Info) << log.lines[0].second;
    ASSERT_NE(opened, nullptr) << "the null driver did not open: " << log.lines[0].second;
    auto& output = static_cast<OpenAlOutput&>(*opened);
    const int voices = output.freeVoices();
    ASSERT_GT(voices, 0);
    ASSERT_LE(voices, OpenAlOutput::kMaxVoices);

    auto beep = Beep(0.05f);
    const VoiceId a = output.CreateVoice(beep);
    const VoiceId b = output.CreateVoice(beep);
    ASSERT_NE(a, VoiceId::None);
    ASSERT_NE(b, VoiceId::None);
    EXPECT_EQ(output.bufferCount(), 1) << "one upload per clip";

    output.loop(a, true);
    output.Play(a, 0);
    EXPECT_TRUE(output.isPlaying(a));
    output.Pause(a);
    EXPECT_FALSE(output.isPlaying(a));
    output.UnPause(a);
    EXPECT_TRUE(output.isPlaying(a));
    output.Stop(a);
    EXPECT_FALSE(output.isPlaying(a));

    output.Play(b, 0);
    bool ranOut = false;
    for (int wait = 0; wait < 200 && !ranOut; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ranOut = !output.isPlaying(b);
    }
    EXPECT_TRUE(ranOut) << "a 50 ms clip ends within two seconds";

    // The pool runs dry rather than failing, and fills again.
    std::vector<VoiceId> rest;
    for (VoiceId v = output.CreateVoice(beep); v != VoiceId::None; v = output.CreateVoice(beep)) rest.push_back(v);
    EXPECT_EQ(output.freeVoices(), 0);
    EXPECT_EQ(rest.size() + 2, size_t(voices));
    for (const VoiceId v : rest) output.DestroyVoice(v);
    output.DestroyVoice(a);
    output.DestroyVoice(b);
    EXPECT_EQ(output.freeVoices(), voices);

    // A new version is a new upload; the stale one goes once nothing plays it.
    beep->samples(std::vector<float>(100, 0.1f));
    const VoiceId c = output.CreateVoice(beep);
    EXPECT_NE(c, VoiceId::None);
    EXPECT_EQ(output.bufferCount(), 1);
    EXPECT_FALSE(output.isPlaying(static_cast<VoiceId>(9999))) << "unknown handles are ignored";

    // Replacing an output: the old one's end must not take the new one's context with it.
    std::unique_ptr<AudioOutput> next = OpenAlOutput::Open();
    ASSERT_NE(next, nullptr);
    opened.reset();
    const VoiceId d = next->CreateVoice(Beep(0.5f));
    next->Play(d, 0);
    EXPECT_TRUE(next->isPlaying(d));
}

}  // namespace
}  // namespace ws
