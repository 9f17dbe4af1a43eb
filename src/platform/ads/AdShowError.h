#pragma once

#include <stdexcept>
#include <string>

namespace ws {

/// Thrown by `RewardedAd::Show` when the network fails at the call itself, before any report.
class AdShowError : public std::runtime_error {
public:
    explicit AdShowError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ws
