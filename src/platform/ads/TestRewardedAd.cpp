/*
 * Guards the calls on a rewarded ad and hands the real work to its network, which moves the ad
 * through its states. The network pointer is null once the network is gone, so each use tests it
 * first.
 */
#include "platform/ads/TestRewardedAd.h"

#include "platform/ads/TestAdNetwork.h"
#include "platform/system/Log.h"

namespace ws {

TestRewardedAd::TestRewardedAd(TestAdNetwork& network, std::string unitId, std::uint64_t id)
    : network_(&network), unitId_(std::move(unitId)), id_(id) {}

TestRewardedAd::~TestRewardedAd() {
    if (network_) network_->Forget(*this);
}

void TestRewardedAd::Load(const AdRequest&) {
    if (!network_) {
        Log::Warning("ads: a rewarded ad of a network that is gone cannot load");
        return;
    }
    // Any state but New is refused, so a failed load cannot be retried on the same ad.
    if (state_ != State::New) {
        Log::Warning("ads: a rewarded ad loads once; make a new one to load again");
        return;
    }
    network_->StartLoad(*this);
}

void TestRewardedAd::Show() {
    if (!network_) {
        Log::Warning("ads: a rewarded ad of a network that is gone cannot show");
        return;
    }
    network_->StartShow(*this);
}

std::string TestRewardedAd::mediationAdapterClassName() const {
    // A failed show names the adapter only when `fills_` is set.
    const bool served = state_ == State::Loaded || state_ == State::Showing || state_ == State::Closed ||
                        (state_ == State::FailedToShow && fills_);
    return served ? TestAdNetwork::kAdapterClassName : "";
}

}  // namespace ws
