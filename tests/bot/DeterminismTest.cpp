// The same seed plays the same game: three levels by the bot come to a report and saved values
// whose hash is written below. A rule changed on purpose changes it; anything else that does is a
// fault. The report is the one `whetstone --headless --autoplay --seed 3 --levels 3 --report` writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bot/Autoplay.h"
#include "bot/PlayReport.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameFixture.h"

namespace ws {
namespace {

constexpr std::uint64_t kSeed = 3;
constexpr int kLevels = 3;
// What the run hashes to; the test prints the new value when it changes.
constexpr std::uint64_t kKnownHash = 0x7ce96e69532e2dd7ULL; constexpr int kKnownHashLine = __LINE__;

// FNV-1a, 64 bits: the same value from every compiler and standard library, unlike std::hash.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The saved values in key order, which the game's own stores do not list.
class ListedStore final : public KeyValueStore {
public:
    explicit ListedStore(std::shared_ptr<std::map<std::string, int32_t, std::less<>>> values) : values_(std::move(values)) {}
    int32_t Get(std::string_view key, int32_t defaultValue) override {
        const auto found = values_->find(key);
        return found == values_->end() ? defaultValue : found->second;
    }
    void Set(std::string_view key, int32_t value) override { (*values_)[std::string(key)] = value; }
    bool Has(std::string_view key) override { return values_->find(key) != values_->end(); }
    void DeleteAll() override { values_->clear(); }

private:
    std::shared_ptr<std::map<std::string, int32_t, std::less<>>> values_;
};

class DeterminismTest : public test::GameFixture {};

TEST_F(DeterminismTest, ThreeLevelsOnAFixedSeedComeToTheKnownReportAndSavedValues) {
    auto saved = std::make_shared<std::map<std::string, int32_t, std::less<>>>();
    Storage::use(std::make_unique<ListedStore>(saved));
    Random::seed(kSeed);
    PlayReport report;
    Start([&report](Scene& scene) {
        Autoplay& bot = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = kLevels;
        bot.seed = kSeed;
        bot.levelPlayed = [&report](const LevelReport& level) { report.Add(level); };
    });
    ASSERT_TRUE(RunUntil([&] { return report.levels().size() == kLevels; }, kLevels * 60 * 60 * 4))
        << "the bot played " << report.levels().size() << " of " << kLevels << " levels";

    Fnv1a hash;
    std::string played = report.ToJson();
    for (const auto& [key, value] : *saved) played += key + " = " + std::to_string(value) + "\n";
    hash.Add(played);

    char hex[19];
    std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(hash.value()));
    EXPECT_EQ(hash.value(), kKnownHash)
        << "the game played differently:\n" << played << "if the change was on purpose, put " << hex
        << "ULL in " << __FILE__ << ":" << kKnownHashLine;
}

}  // namespace
}  // namespace ws
