/*
 * Keeps one rewarded ad loaded and shows it on request, reporting its events to the analytics.
 * `Start` sets up the network and loads the first ad; each close or failure reported by the ad
 * schedules a new one after `kReloadDelay`. `Rewarded` hangs the caller's two callbacks on the
 * current ad and defers them to the end of a frame or later. When there is no ad object or showing
 * it throws, the reward is granted on the spot.
 */
#include "services/Ads.h"

#include <exception>
#include <vector>

#include "core/Game.h"
#include "core/ServiceKeys.h"
#include "platform/ads/AdNetwork.h"
#include "platform/system/Log.h"
#include "services/Analytics.h"

namespace ws {

// Copies the base and the unit id only; the loaded ad and the last reported failure level stay
// with the original.
Ads::Ads(const Ads& other) : Behaviour(other), rewardedId(other.rewardedId) {}

void Ads::Start() {
    AdNetwork& network = AdNetwork::active();
    network.Initialize([](const std::vector<AdNetwork::AdapterStatus>&) {});
    network.InitializeMediationAdapter(kMediationPartner);
    // An empty unit was already reported by the reader of services.json; the unit itself is never logged.
    if (!rewardedId.empty() && !Enabled())
        Log::Warning("ads: the rewarded ad unit is not in the network's form; the rewarded ads are off");
    LoadRewarded();
}

bool Ads::Enabled() const { return ServiceKeys::IsRewardedId(rewardedId); }

bool Ads::IsRewardedReady() const { return _rewarded && _rewarded->IsLoaded(); }

void Ads::LoadRewarded() {
    // Drops a load still waiting from `ScheduleLoad`, so a direct call is not followed by a second
    // one that would replace the fresh ad.
    CancelInvoke(kLoadRewarded);
    if (!Enabled()) return;
    _rewarded = AdNetwork::active().CreateRewardedAd(rewardedId);
    RewardedAd& ad = *_rewarded;
    // The listeners go on before `Load`, so no event of this ad can come too early to be heard.
    ad.onAdLoaded().AddListener([this] { StartCoroutine(Analytics::Ad("Ad:Rewarded:Load")); });
    ad.onAdOpening().AddListener([this] { StartCoroutine(Analytics::Ad("Ad:Rewarded:Open")); });
    ad.onAdClosed().AddListener([this] { StartCoroutine(Closed()); });
    ad.onAdFailedToLoad().AddListener([this](const AdError&) { StartCoroutine(Failure("Load")); });
    ad.onAdFailedToShow().AddListener([this](const AdError&) { StartCoroutine(Failure("Show")); });
    ad.Load(AdRequest::Default());
}

void Ads::ScheduleLoad() {
    // Filed under the name that `LoadRewarded` cancels by.
    Invoke(kLoadRewarded, kReloadDelay, [this] { LoadRewarded(); });
}

Routine Ads::Closed() {
    co_await Analytics::Ad("Ad:Rewarded:Close");
    ScheduleLoad();
}

Routine Ads::Failure(std::string reason) {
    co_await WaitForEndOfFrame{};
    // One failure report per level: three failed loads on level 5 send one event, yet each of them
    // still schedules the next try.
    if (_rewardedFailLevel != Game::level()) {
        co_await Analytics::Ad("Ad:Rewarded:Fail" + reason);
        _rewardedFailLevel = Game::level();
    }
    ScheduleLoad();
}

Routine Ads::AtEndOfFrame(std::function<void()> action) {
    co_await WaitForEndOfFrame{};
    if (action) action();
}

Routine Ads::AfterEndOfFrame(float seconds, std::function<void()> action) {
    co_await WaitForEndOfFrame{};
    // The extra wait puts `closed` behind `earned`, which waits only for the end of a frame. A
    // caller can therefore decide in `closed` whether the reward came.
    co_await WaitForSeconds{seconds};
    if (action) action();
}

namespace {

Ads::Tally& Counts() {
    // One tally for the whole program, shared by all `Ads` objects and created on first use.
    static Ads::Tally counts;
    return counts;
}

}  // namespace

const Ads::Tally& Ads::tally() { return Counts(); }

void Ads::ResetTally() { Counts() = {}; }

void Ads::Rewarded(std::function<void()> earned, std::function<void()> closed, const std::string& button) {
    Analytics::Event("Ad:Rewarded:" + button);
    ++Counts().requested;
    // Every way the reward is granted is counted once, with the game's own callback.
    earned = [earned = std::move(earned)] {
        ++Counts().earned;
        if (earned) earned();
    };
    bool showing = false;
    if (!_rewarded) {
        Log::Warning("ads: there is no rewarded ad to show (the rewarded ads are off); the reward is granted");
    } else {
        try {
            RewardedAd& ad = *_rewarded;
            // These stay on this ad object, which every close and failure replaces: one request's callbacks each.
            ad.onUserEarnedReward().AddListener(
                [this, earned](const AdReward&) { StartCoroutine(AtEndOfFrame(earned)); });
            ad.onAdClosed().AddListener([this, closed] { StartCoroutine(AfterEndOfFrame(kReloadDelay, closed)); });
            ad.onAdFailedToShow().AddListener([this, closed](const AdError&) {
                // A failure reported by the ad itself calls `closed` alone, so no reward is given;
                // only the path below grants one without an ad.
                ++Counts().failed;
                StartCoroutine(AtEndOfFrame(closed));
            });
            ad.Show();
            showing = true;
        } catch (const std::exception& error) {
            Log::Warning(std::string("ads: the rewarded ad could not be shown (") + error.what() +
                         "); the reward is granted");
        }
    }
    if (showing) return;
    // Outside the try: a throw from the game's own callbacks is not the network's failure.
    const std::string adapter = _rewarded ? _rewarded->mediationAdapterClassName() : std::string();
    // Counted as failed and, through the wrapper, as earned. `earned` runs before `closed` here
    // too, so callers see the same order as with a shown ad.
    ++Counts().failed;
    earned();
    if (closed) closed();
    StartCoroutine(Analytics::Ad("Ad:Rewarded:Error" + adapter + button));
    // The spent ad reported nothing, so nothing else would bring the next one.
    if (_rewarded) ScheduleLoad();
}

void Ads::ShowMediationTestSuite() { AdNetwork::active().ShowMediationTestSuite(); }

}  // namespace ws
