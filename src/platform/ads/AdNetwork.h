#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/RewardedAd.h"

namespace ws {

class Scene;

/// What the game needs of an ad network's SDK, and the one network in use (a documented
/// singleton: a `TestAdNetwork` with its default settings until `use` installs another).
/// Main thread only.
class AdNetwork {
public:
    /// How one adapter (the network's own or a mediation partner's) came up.
    struct AdapterStatus {
        std::string name;
        bool ready = false;
        std::string description;
    };
    /// Runs once initialisation is over, with every adapter's state.
    using InitializationComplete = std::function<void(const std::vector<AdapterStatus>&)>;

    virtual ~AdNetwork() = default;

    /// Starts the SDK; `onComplete` (may be empty) runs from a later pump. Loads may start before it.
    virtual void Initialize(InitializationComplete onComplete) = 0;
    /// Brings up the adapter of the mediation partner `partner`.
    virtual void InitializeMediationAdapter(std::string_view partner) = 0;
    /// A new, unloaded rewarded ad for `unitId`, owned by the caller.
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) = 0;
    /// Opens the network's developer screen that shows its adapters, units and last results.
    virtual void ShowMediationTestSuite() = 0;

    /// The frame loop calls this once a frame, after Update: the network reads the engine's
    /// unscaled clock, puts its screens up in `scene` or takes them down, and delivers due reports.
    virtual void Pump(Scene& scene) = 0;

    /// The installed network; valid until the next `use` or `Reset`.
    static AdNetwork& active();
    /// Installs `network`, dropping the previous one (its ads report nothing more); null installs the default.
    static void use(std::unique_ptr<AdNetwork> network);
    /// Back to a fresh default test network (tests start from here).
    static void Reset();
};

}  // namespace ws
