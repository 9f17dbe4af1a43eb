#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/RewardedAd.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace ws {

/// The game's side of the ad network: starts it with the scene, keeps one rewarded ad loaded
/// (a new one after every show and every failure), says whether one is ready and shows it with
/// two callbacks. The network's reports never run game actions directly: each starts a
/// frame-stepped routine here that acts at the end of a frame. Its life goes to analytics.
/// Reached through `Game::ads`. Main thread only.
class Ads : public Behaviour<Ads> {
public:
    /// The mediation partner whose adapter the start brings up.
    static constexpr const char* kMediationPartner = "WhetstoneHousePartner";
    /// The name of the named call that makes and loads the next ad.
    static constexpr const char* kLoadRewarded = "LoadRewarded";
    /// Game seconds between a close or a failure and the next load; also the close callback's delay.
    static constexpr float kReloadDelay = 0.5f;

    /// The rewarded ad unit, from the content's services.json; empty or malformed leaves ads off. Never logged.
    std::string rewardedId;

    Ads() = default;
    /// A copy has the unit only: an ad object belongs to the component that loaded it.
    Ads(const Ads& other);

    /// True while the current ad exists and the network says it has loaded.
    bool IsRewardedReady() const;
    /// Shows the current ad. `earned` runs at the end of the frame the reward is reported in;
    /// `closed` 0.5 s after the end of the frame the close is reported in, or at the end of the
    /// frame of a failed show. A show that throws runs both at once. `button` names the placement
    /// in analytics ("Win", "Bonus", "Mystery", "upgrade", "Test").
    void Rewarded(std::function<void()> earned, std::function<void()> closed, const std::string& button);
    /// Cancels a pending reload, drops the current ad and starts loading a new one.
    void LoadRewarded();
    /// Opens the network's mediation test screen.
    void ShowMediationTestSuite();

    /// What the rewarded ads came to since the process started (or the last `ResetTally`): the
    /// requests, the rewards granted, and the shows that failed or threw. The bot's report reads it.
    struct Tally {
        int requested = 0;
        int earned = 0;
        int failed = 0;
    };
    static const Tally& tally();
    static void ResetTally();

    /// The level whose ad failure was last reported; 0 before any.
    int rewardedFailLevel() const { return _rewardedFailLevel; }
    /// The current ad, for developer screens and tests that listen to it; null before the start, or with ads off.
    RewardedAd* rewarded() const { return _rewarded.get(); }

protected:
    void Start() override;

private:
    bool Enabled() const;
    void ScheduleLoad();
    Routine Closed();
    Routine Failure(std::string reason);
    static Routine AtEndOfFrame(std::function<void()> action);
    static Routine AfterEndOfFrame(float seconds, std::function<void()> action);

    std::unique_ptr<RewardedAd> _rewarded;
    int _rewardedFailLevel = 0;
};

}  // namespace ws
