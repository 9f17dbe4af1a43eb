#pragma once

#include <string>
#include <string_view>

namespace ws {

/// The attribution service: it is only started. The developer key switches it on and is
/// neither kept nor shown. Main thread only.
class AttributionService {
public:
    /// The key `Initialize` must be given; an empty one leaves the service off.
    void SetDeveloperKey(std::string_view key);
    /// Starts the service and sends its "init" event, named after the scene object that takes its
    /// callbacks, when `key` is the one set and not empty; later calls do nothing.
    void Initialize(std::string_view key, std::string callbackObject);
    bool initialized() const { return initialized_; }

private:
    std::size_t keyHash_ = 0;  // enough to match the two calls without holding the key
    bool keySet_ = false;
    bool initialized_ = false;
};

}  // namespace ws
