#pragma once

#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdReward.h"
#include "platform/scene/Event.h"

namespace ws {

/// One rewarded video ad of one unit: loaded once, shown at most once. Its owner keeps it as long
/// as it wants reports; a dropped ad reports nothing more. Reports arrive on the main thread
/// while the frame loop pumps the network, never inside the call that caused them.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    /// The unit this ad was made for.
    virtual const std::string& unitId() const = 0;
    /// Starts loading; `onAdLoaded` or `onAdFailedToLoad` tells how it went. An ad loads once.
    virtual void Load(const AdRequest& request) = 0;
    /// True from `onAdLoaded` until the ad is shown.
    virtual bool IsLoaded() const = 0;
    /// Puts the ad over the game; may throw `AdShowError`. A show that cannot start is reported
    /// by `onAdFailedToShow`, or not at all when the network ignores it (logged).
    virtual void Show() = 0;
    /// The class of the mediation adapter that served the ad; empty until it has loaded.
    virtual std::string mediationAdapterClassName() const = 0;

    /// The ad has loaded and can be shown.
    Event<>& onAdLoaded() { return loaded_; }
    /// No ad came: no fill, or an error.
    Event<const AdError&>& onAdFailedToLoad() { return failedToLoad_; }
    /// The ad covers the game.
    Event<>& onAdOpening() { return opening_; }
    /// The viewer closed the ad; a reward may still be reported after this.
    Event<>& onAdClosed() { return closed_; }
    /// A show did not start; the ad is spent.
    Event<const AdError&>& onAdFailedToShow() { return failedToShow_; }
    /// The viewer has earned the unit's reward.
    Event<const AdReward&>& onUserEarnedReward() { return earned_; }

protected:
    RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

private:
    Event<> loaded_;
    Event<const AdError&> failedToLoad_;
    Event<> opening_;
    Event<> closed_;
    Event<const AdError&> failedToShow_;
    Event<const AdReward&> earned_;
};

}  // namespace ws
