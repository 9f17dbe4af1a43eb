#pragma once

#include <cstdint>
#include <string>

#include "platform/ads/RewardedAd.h"

namespace ws {

class TestAdNetwork;

/// A rewarded ad of the test network. Its network keeps its clock and sends its reports; an ad
/// that outlives its network does nothing more (logged).
class TestRewardedAd final : public RewardedAd {
public:
    enum class State { New, Loading, Loaded, Showing, Closed, FailedToLoad, FailedToShow };

    /// Made by `TestAdNetwork::CreateRewardedAd`.
    TestRewardedAd(TestAdNetwork& network, std::string unitId, std::uint64_t id);
    /// Tells the network, which drops its reports and takes down its advert if it is showing.
    ~TestRewardedAd() override;

    const std::string& unitId() const override { return unitId_; }
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    /// Throws `AdShowError` on a show the settings make throw.
    void Show() override;
    std::string mediationAdapterClassName() const override;

    State state() const { return state_; }
    /// The network's number for this ad, unique for the network's life.
    std::uint64_t id() const { return id_; }

private:
    friend class TestAdNetwork;

    TestAdNetwork* network_;  // null once the network is gone
    std::string unitId_;
    std::uint64_t id_;
    State state_ = State::New;
    double loadDue_ = 0;  // when the load reports, on the engine's unscaled clock
    bool fills_ = false;
};

}  // namespace ws
