#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/MediationTestSuite.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/ads/TestAdvert.h"
#include "platform/ads/TestRewardedAd.h"

namespace ws {

/// An ad network that behaves like a real one without leaving the machine: loads take their
/// time and may find no fill, a show puts a full-screen advert of the game's own over the game
/// (a countdown to the reward, a close button a few seconds in), shows may fail or throw, and a
/// reward may be reported after the close. Its clock is the engine's unscaled time, so a run at
/// any game speed sees the same advert and tests drive it frame by frame; its chances come from
/// its own seeded sequence, so a run with the same seed sees the same fills and failures, and
/// the game's random sequence is left as it was. Main thread only.
class TestAdNetwork final : public AdNetwork {
public:
    /// The mediation adapter class that serves every fill.
    static constexpr const char* kAdapterClassName = "WhetstoneTestNetworkAdapter";

    /// `picture` false (a headless run) builds the advert's widgets without their art.
    explicit TestAdNetwork(TestAdSettings settings = {}, std::uint64_t seed = 1, bool picture = true);
    /// Its ads stay valid and report nothing more; its screens are taken down.
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    /// The installed network when it is a test network, else null.
    static TestAdNetwork* installed();

    void Initialize(InitializationComplete onComplete) override;
    void InitializeMediationAdapter(std::string_view partner) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) override;
    void ShowMediationTestSuite() override;
    void Pump(Scene& scene) override;

    const TestAdSettings& settings() const { return settings_; }
    bool initialized() const { return initialized_; }

    /// Whether an ad is showing (from `Show` until its close); its advert goes up at the next pump.
    bool advertShowing() const { return showing_ != nullptr; }
    /// Seconds the advert has been up; 0 with none.
    double advertElapsed() const;
    /// The advert's countdown as shown ("Reward in 5", "Reward earned"); empty with none up.
    std::string advertCountdown() const;
    /// Whether the advert's close button shows.
    bool advertCloseVisible() const;
    /// Closes the advert as its close button does, at the next pump; false (nothing done) when no
    /// advert is up or its close button does not show yet.
    bool CloseAdvert();
    /// The advert on screen, for tests that press its buttons; null with none up.
    const TestAdvert* advert() const;

    /// Whether the mediation test screen is up (or asked for).
    bool testSuiteShowing() const { return testSuiteRequested_; }
    /// Takes it down, as its close button does.
    void CloseMediationTestSuite();
    /// The test screen on screen; null with none up.
    const MediationTestSuite* testSuite() const { return testSuite_.get(); }
    /// What the test screen lists: the network and its adapters, the unit, the settings and the
    /// last load and show results. The unit appears here only, never in the log.
    std::vector<MediationTestSuite::Row> StatusRows() const;
    /// How the last load ended ("filled after 1.5 s", "no fill after 1.5 s"); "none yet".
    const std::string& lastLoadResult() const { return lastLoad_; }
    /// How the last show ended ("rewarded", "closed before the reward", ...); "none yet".
    const std::string& lastShowResult() const { return lastShow_; }

private:
    friend class TestRewardedAd;

    enum class ReportKind { Loaded, FailedToLoad, Opening, Closed, FailedToShow, Earned };
    struct Report {
        std::uint64_t ad;
        ReportKind kind;
        AdError error;
    };
    // The ad on screen: what has happened and what is still to come.
    struct Showing {
        std::uint64_t ad = 0;
        bool late = false;  // its reward is reported after the close
        double start = 0;  // when the advert went up
        double elapsed = 0;
        bool earned = false;
        bool closeAsked = false;
        std::unique_ptr<TestAdvert> advert;  // built at the first pump
    };
    struct LateReward {
        std::uint64_t ad;
        double due;
    };

    /// The share draws: uniform in [0, 1) from the network's own sequence.
    double Draw();
    void Forget(TestRewardedAd& ad);
    void StartLoad(TestRewardedAd& ad);
    void StartShow(TestRewardedAd& ad);
    void StepLoads(double now, std::vector<Report>& reports);
    void StepAdvert(Scene& scene, double now, std::vector<Report>& reports);
    void StepLateRewards(double now, std::vector<Report>& reports);
    void EndAdvert(double now, std::vector<Report>& reports, const std::string& result);
    void StepTestSuite(Scene& scene);
    void Deliver(const std::vector<Report>& reports);
    TestRewardedAd* Find(std::uint64_t id) const;

    TestAdSettings settings_;
    std::uint64_t random_;
    bool picture_;
    bool initialized_ = false;
    bool initPending_ = false;
    InitializationComplete onInitialized_;
    std::vector<std::string> partners_;
    std::vector<TestRewardedAd*> ads_;  // live ads, in creation order
    std::uint64_t nextId_ = 1;
    std::string lastUnit_;
    std::unique_ptr<Showing> showing_;
    std::vector<LateReward> lateRewards_;
    std::vector<Report> queued_;  // reported at the next pump
    bool testSuiteRequested_ = false;
    std::unique_ptr<MediationTestSuite> testSuite_;
    std::string lastLoad_ = "none yet";
    std::string lastShow_ = "none yet";
};

}  // namespace ws
