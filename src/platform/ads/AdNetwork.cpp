/*
 * Holds the network in a function-local static built at first use; a null given to `use` becomes a
 * new `TestAdNetwork`, so `active` has an object to dereference.
 */
#include "platform/ads/AdNetwork.h"

#include "platform/ads/TestAdNetwork.h"

namespace ws {
namespace {

std::unique_ptr<AdNetwork>& Installed() {
    static std::unique_ptr<AdNetwork> network = std::make_unique<TestAdNetwork>();
    return network;
}

}  // namespace

AdNetwork& AdNetwork::active() { return *Installed(); }

void AdNetwork::use(std::unique_ptr<AdNetwork> network) {
    Installed() = network ? std::move(network) : std::make_unique<TestAdNetwork>();
}

void AdNetwork::Reset() { Installed() = std::make_unique<TestAdNetwork>(); }

}  // namespace ws
